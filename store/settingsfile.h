#pragma once

#include "slottext.h"

#include <engine/checkpointstore.h>

#include <string>
#include <string_view>

// The per-user settings store: application "Quarmix", section "Torvin", key
// "Save", in the INI file QSettings uses for it:
// $XDG_CONFIG_HOME/Quarmix/Quarmix.conf when that variable is an absolute
// path, else ~/.config/Quarmix/Quarmix.conf. The value is plain text, read
// as QSettings reads it; the other lines of the file are kept as they are.
// Every read goes to the disk, only a regular file is opened and nothing
// waits. A write puts a new file in the old one's place (a temporary beside
// it and a rename): a hard link keeps the old text and the new file is the
// writer's. Through a symbolic link, the file it leads to is replaced.
// Temporaries left by a killed run are removed by the next read or write.
// Writers take turns (an advisory lock on the file's folder) and each reads
// the file afresh in its turn, so that two copies of the game never undo
// each other's line. A write fails, leaving the file as it is, when the file
// or its folder is read-only (by its owner's mode bit, which stops root
// too), when the file is larger than 1 MiB, when the new text would not give
// the value back to a read, or when another copy keeps its turn for seconds.
class SettingsCheckpointStore : public CheckpointStore
{
public:
    // An empty path means the per-user location; tests pass a file path.
    // `key` names another plain-word key of the same section, kept the same
    // careful way (the player's language, slottext::kLanguageKey).
    explicit SettingsCheckpointStore(std::string path = {}, std::string_view key = slottext::kSaveKey);
    std::string read() override;
    bool write(const std::string& value) override;
    // The file the slot is in now; "" when there is no place for it (no
    // absolute home folder).
    std::string filePath() const;

private:
    std::string m_path;
    std::string m_key;
};
