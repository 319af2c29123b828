#pragma once

#include <engine/checkpointstore.h>

#include <string>

// A save slot in memory, for tests that do not look at the settings store.
class MemoryStore : public CheckpointStore
{
public:
    std::string read() override { return value; }
    bool write(const std::string& v) override
    {
        value = v;
        ++writes;
        return true;
    }
    std::string value;
    int writes = 0;
};
