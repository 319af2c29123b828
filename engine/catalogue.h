#pragma once

#include <cstddef>

// The translations built into the program, one table per language, made
// from po/LANG.po by tools/po-to-cpp.py. Only text.cpp reads them.
struct CatalogueEntry
{
    const char* context;
    const char* source;
    const char* translation;
};

struct Catalogue
{
    const char* language; // "en", as the file po/en.po is named
    const CatalogueEntry* entries; // sorted by source, then context, byte by byte
    std::size_t size;
};

// Ends with a row whose language is null.
extern const Catalogue builtInCatalogues[];
