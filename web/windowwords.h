#pragma once

#include <engine/json.h>

// Every word of the page's windows in the language of the moment, as one
// JSON object: what the page asks the core for, and what the build writes
// into the page for each language (pagewords.cpp), from the same lookup.
void windowWords(json::Writer& w);
