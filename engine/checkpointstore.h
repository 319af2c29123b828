#pragma once

#include <string>

// The one save slot: a single string under (application, section, key).
// Values are UTF-8.
class CheckpointStore
{
public:
    virtual ~CheckpointStore() = default;
    // The stored text, or "" when there is none or the store cannot be read.
    virtual std::string read() = 0;
    // False when the store could not be written; the game goes on either way.
    virtual bool write(const std::string& value) = 0;
};
