"""The capture voice of the real screen reader's runs (orca.py): run by the
speech server for each utterance, it writes the utterance on stdin to the
file named, a word at a time, sleeping as long as saying it takes. An
utterance cut off before its end leaves its line open; the next one closes
it with the mark. It imports nothing but the least, for it starts anew for
every utterance.

usage: voice.py CAPTURE_FILE
"""

import os
import sys
import time

CHAR_SECONDS = 0.008  # a very fast voice: 125 characters a second
CUT = " [прервано]"


def speak(path):
    # Bytes: a letter split by the speech server would stop a text read.
    text = " ".join(sys.stdin.buffer.read().decode("utf-8", "replace").split())
    if not text:
        return
    with open(path, "ab+") as out:
        out.seek(0, os.SEEK_END)
        if out.tell():
            out.seek(-1, os.SEEK_END)
            if out.read(1) != b"\n":
                out.write((CUT + "\n").encode())
        out.flush()
        for i, word in enumerate(text.split(" ")):
            out.write(((" " if i else "") + word).encode())
            out.flush()
            time.sleep(CHAR_SECONDS * (len(word) + 1))
        out.write(b"\n")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        sys.exit(2)
    speak(sys.argv[1])
