#pragma once

#include <engine/checkpointstore.h>

// A save slot in memory, for tests that do not look at the settings store.
class MemoryStore : public CheckpointStore
{
public:
    QString read() override { return value; }
    bool write(const QString& v) override
    {
        value = v;
        ++writes;
        return true;
    }
    QString value;
    int writes = 0;
};
