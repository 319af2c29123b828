// Prints every word of the page's windows in every language the core has, as
// one JSON text: {"languages": ["ru", ...], "words": {"ru": {...}, ...}}. The
// build writes the page's menu from it (page/make-page.mjs), so the first
// HTML a visitor gets already says what the core would say.

#include <engine/json.h>
#include "windowwords.h"

#include <engine/text.h>

#include <cstdio>
#include <string>

int main()
{
    json::Writer w;
    w.beginObject();
    w.key("languages").beginArray();
    for (std::string_view code : languages())
        w.value(code);
    w.endArray();
    w.key("words").beginObject();
    for (std::string_view code : languages()) {
        setLanguage(code);
        w.key(code);
        windowWords(w);
    }
    w.endObject();
    w.endObject();
    const std::string text = w.take();
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    return 0;
}
