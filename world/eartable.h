#pragma once

// The ear's tables built into the program, one per language, made from
// po/LANG.ear by tools/ear-to-cpp.py. Only ear.cpp reads them.
namespace world {

// Where a symbol stands decides what it is to the ear.
enum class EarWhere {
    Spaced,    // white space (or a line's start) before, white space after: a dash, heard as a pause
    InWord,    // a letter or digit on both sides: a hyphen, an apostrophe
    AfterWord, // a letter or digit before it
    LineEnd,   // last on its line
    Anywhere,
};

struct EarSound
{
    const char* symbol; // null ends the table
    EarWhere where;
    // What replaces it, as long as it in UTF-16 units; a spaced symbol also
    // gives the space before it a comma.
    const char* heard;
};

// A written form the ear gets another way, whole words only.
struct EarPhrase
{
    const char* written; // null ends the table
    const char* heard;
};

struct EarTable
{
    const char* language; // null ends the list
    const EarSound* sounds;
    const EarPhrase* phrases;
};

extern const EarTable builtInEars[];

} // namespace world
