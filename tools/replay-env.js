// The replay tool under Node.js sees the environment it was started with, so
// that XDG_CONFIG_HOME and HOME find the save slot where the native tool does.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  for (const name of Object.keys(ENV)) delete ENV[name];
  Object.assign(ENV, process.env);
});
