// Paints a gauge from the core's picture of it: a disc, a wedge of lines
// from its centre, the ring again over the line ends, and the number.
// The canvas holds device pixels, so the gauge stays sharp at any zoom.

// A line of odd width drawn on a whole coordinate straddles two pixels; half
// a pixel over it covers one, as the desktop's aliased lines do.
function crisp(value, lineWidth) {
  return Math.round(lineWidth) % 2 === 1 && Number.isInteger(value) ? value + 0.5 : value;
}

function fit(canvas, width, height) {
  const ratio = window.devicePixelRatio || 1;
  const w = Math.max(1, Math.round(width * ratio));
  const h = Math.max(1, Math.round(height * ratio));
  if (canvas.width !== w)
    canvas.width = w;
  if (canvas.height !== h)
    canvas.height = h;
  const ctx = canvas.getContext('2d');
  ctx.setTransform(w / width, 0, 0, h / height, 0, 0);
  return ctx;
}

function circle(ctx, x, y, r) {
  ctx.beginPath();
  ctx.arc(x, y, r, 0, 2 * Math.PI);
}

function paintDrawing(canvas, d) {
  const ctx = fit(canvas, d.width, d.height);
  ctx.clearRect(0, 0, d.width, d.height);
  ctx.fillStyle = d.background;
  ctx.fillRect(0, 0, d.width, d.height);

  const disc = d.disc;
  if (disc) {
    const x = crisp(disc.x, disc.lineWidth);
    const y = crisp(disc.y, disc.lineWidth);
    circle(ctx, x, y, disc.r);
    ctx.fillStyle = disc.fill;
    ctx.fill();
    ctx.lineWidth = disc.lineWidth;
    ctx.strokeStyle = disc.stroke;
    ctx.stroke();
  }

  if (d.wedge && disc) {
    ctx.lineCap = 'butt';
    ctx.lineWidth = d.wedge.lineWidth;
    const x0 = crisp(disc.x, d.wedge.lineWidth);
    const y0 = crisp(disc.y, d.wedge.lineWidth);
    for (const run of d.wedge.runs) {
      ctx.strokeStyle = run.color;
      ctx.beginPath();
      for (let i = 0; i + 1 < run.ends.length; i += 2) {
        ctx.moveTo(x0, y0);
        ctx.lineTo(crisp(run.ends[i], d.wedge.lineWidth), crisp(run.ends[i + 1], d.wedge.lineWidth));
      }
      ctx.stroke();
    }
  }

  if (d.ring && disc) {
    circle(ctx, crisp(disc.x, d.ring.lineWidth), crisp(disc.y, d.ring.lineWidth), disc.r);
    ctx.lineWidth = d.ring.lineWidth;
    ctx.strokeStyle = d.ring.stroke;
    ctx.stroke();
  }

  if (d.text) {
    // As the desktop sets the digits: the box of the text, as wide as its
    // advance and as high as the font's line, centred on the centre pixel
    // with halves dropped.
    const x = disc ? disc.x : Math.trunc(d.width / 2);
    const y = disc ? disc.y : Math.trunc(d.height / 2);
    ctx.font = d.text.font;
    ctx.textAlign = 'left';
    ctx.textBaseline = 'alphabetic';
    const value = String(d.text.value);
    const metrics = ctx.measureText(value);
    const ascent = metrics.fontBoundingBoxAscent;
    const lineHeight = ascent + metrics.fontBoundingBoxDescent;
    const left = x - Math.trunc(Math.round(metrics.width) / 2);
    const baseline = y - Math.trunc(Math.round(lineHeight) / 2) + ascent;
    // The halo closes around each digit in steps of one device pixel.
    const ratio = window.devicePixelRatio || 1;
    const steps = Math.ceil(ratio);
    ctx.fillStyle = d.text.halo;
    for (let dy = -steps; dy <= steps; ++dy)
      for (let dx = -steps; dx <= steps; ++dx)
        if (dx || dy)
          ctx.fillText(value, left + dx / ratio, baseline + dy / ratio);
    ctx.fillStyle = d.text.color;
    ctx.fillText(value, left, baseline);
  }
}

// The core sends a gauge's picture only for numbers it has not sent it for
// (the same numbers draw the same picture): each canvas keeps the last one
// with its numbers, whether it shows or not.
const kept = new WeakMap();
const numbersOf = (gauge) => `${gauge.value}|${gauge.min}|${gauge.max}`;

export function keepGauge(canvas, gauge) {
  if (gauge.drawing)
    kept.set(canvas, { numbers: numbersOf(gauge), drawing: gauge.drawing });
}

export function paintGauge(canvas, gauge) {
  keepGauge(canvas, gauge);
  const picture = kept.get(canvas);
  const numbers = numbersOf(gauge);
  if (!picture || picture.numbers !== numbers)
    return;
  // A gauge's picture follows from its numbers alone (its look never
  // changes), so the same numbers at the same density are not painted again.
  const key = `${window.devicePixelRatio}|${numbers}`;
  if (canvas.dataset.painted === key)
    return;
  paintDrawing(canvas, picture.drawing);
  canvas.dataset.painted = key;
}

// A new zoom is a new devicePixelRatio: paint again at the new density.
export function watchZoom(repaint) {
  let query = null;
  const listen = () => {
    if (query)
      query.removeEventListener('change', onChange);
    query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    query.addEventListener('change', onChange);
  };
  function onChange() {
    listen();
    repaint();
  }
  listen();
}
