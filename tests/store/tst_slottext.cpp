// The save slot's text rules without a file: what a load of a settings
// file's text reports (no save, unreadable, or the value in UTF-8) and why a
// save is refused. The file store's tests cover the same rules through
// QSettings, which cannot tell these cases apart.

#include <store/slottext.h>

#include <QRandomGenerator>
#include <QtTest>

#include <iterator>
#include <string>

Q_DECLARE_METATYPE(slottext::Slot::Kind)
Q_DECLARE_METATYPE(slottext::Rewrite::Kind)

namespace {

std::string_view view(const QByteArray& bytes)
{
    return std::string_view(bytes.constData(), std::size_t(bytes.size()));
}

// A file of exactly 1 MiB with the slot at the top.
QByteArray fullFile()
{
    const QByteArray head = "[Torvin]\nSave=a\n[Other]\nfill=";
    return head + QByteArray(int(slottext::kMaxFileSize) - head.size() - 1, 'x') + '\n';
}

} // namespace

class TestSlotText : public QObject
{
    Q_OBJECT
private slots:
    void aLoadSaysWhatItFound_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<slottext::Slot::Kind>("kind");
        QTest::addColumn<QByteArray>("value");
        using S = slottext::Slot;
        QTest::newRow("an empty file") << QByteArray() << S::NoSave << QByteArray();
        QTest::newRow("other settings only") << QByteArray("[General]\nsound=true\n") << S::NoSave << QByteArray();
        QTest::newRow("the key hidden by a group") << QByteArray("[Torvin]\nSave=a\n[Torvin\\A]\n") << S::NoSave
                                                   << QByteArray();
        // An empty save is a save, not the lack of one.
        QTest::newRow("an empty value") << QByteArray("[Torvin]\nSave=\n") << S::Save << QByteArray("");
        QTest::newRow("an empty string in its type's form") << QByteArray("[Torvin]\nSave=@String()\n") << S::Save
                                                            << QByteArray("");
        QTest::newRow("a list") << QByteArray("[Torvin]\nSave=a, b\n") << S::Unreadable << QByteArray();
        QTest::newRow("bytes") << QByteArray("[Torvin]\nSave=@ByteArray(a)\n") << S::Unreadable << QByteArray();
        QTest::newRow("a serialized value") << QByteArray("[Torvin]\nSave=@Variant(\\0\\0\\0\\v\\0\\xff\\xff\\xff\\xff)\n")
                                            << S::Unreadable << QByteArray();
        QTest::newRow("a rectangle") << QByteArray("[Torvin]\nSave=@Rect(1 2 3 4)\n") << S::Unreadable << QByteArray();
        QTest::newRow("1 MiB") << fullFile() << S::Save << QByteArray("a");
        QTest::newRow("over 1 MiB") << fullFile() + "k=1\n" << S::Unreadable << QByteArray();
        // Escapes give UTF-16 units: a pair is one character, half of one
        // is what QString::toUtf8() makes of it.
        QTest::newRow("a pair of escapes") << QByteArray("[Torvin]\nSave=\\xd83d\\xde00\n") << S::Save
                                           << QByteArray("\xf0\x9f\x98\x80");
        QTest::newRow("half a pair") << QByteArray("[Torvin]\nSave=a\\xd800\n") << S::Save << QByteArray("a?");
        QTest::newRow("bytes that are not UTF-8") << QByteArray("[Torvin]\nSave=a\xff" "b\n") << S::Save
                                                  << QByteArray("a\xef\xbf\xbd" "b");
        // A character cut by an escape goes on after it.
        QTest::newRow("a character around an escape") << QByteArray("[Torvin]\nSave=\xd0\\n\x9f\n") << S::Save
                                                       << QByteArray("\n\xd0\x9f");
        QTest::newRow("a byte order mark in front") << QByteArray("[Torvin]\nSave=\"\xef\xbb\xbfx\"\n") << S::Save
                                                    << QByteArray("x");
    }

    void aLoadSaysWhatItFound()
    {
        QFETCH(QByteArray, text);
        QFETCH(slottext::Slot::Kind, kind);
        QFETCH(QByteArray, value);
        const slottext::Slot slot = slottext::read(view(text));
        QCOMPARE(slot.kind, kind);
        QCOMPARE(QByteArray::fromStdString(slot.value), value);
        QCOMPARE(slottext::holds(view(text), view(value)), kind == slottext::Slot::Save && !value.contains('?'));
    }

    void aSaveSaysWhyItWasRefused_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<slottext::Rewrite::Kind>("kind");
        QTest::addColumn<QByteArray>("after");
        using R = slottext::Rewrite;
        QTest::newRow("a new slot") << QByteArray("[General]\nsound=true") << QByteArray("vigilarium") << R::Written
                                    << QByteArray("[General]\nsound=true\n\n[Torvin]\nSave=vigilarium\n");
        QTest::newRow("a value in quotes") << QByteArray("[Torvin]\nSave=a ; mine\n") << QByteArray("@a, \"b\"\t")
                                           << R::Written << QByteArray("[Torvin]\nSave=\"@@a, \\\"b\\\"\\t\" ; mine\n");
        QTest::newRow("a control character") << QByteArray() << QByteArray("a\x01") << R::BadValue << QByteArray();
        QTest::newRow("not UTF-8") << QByteArray() << QByteArray("a\xff") << R::BadValue << QByteArray();
        QTest::newRow("half a character") << QByteArray() << QByteArray("a\xd0") << R::BadValue << QByteArray();
        QTest::newRow("a quote open above") << QByteArray("[Other]\nname=\"x\n") << QByteArray("a") << R::WouldNotLoad
                                            << QByteArray();
        QTest::newRow("a group that hides the slot") << QByteArray("[Torvin]\nSave=a\n[Torvin\\A]\n")
                                                     << QByteArray("b") << R::WouldNotLoad << QByteArray();
        // QSettings drops a byte order mark that starts a value.
        QTest::newRow("a byte order mark in front") << QByteArray() << QByteArray("\xef\xbb\xbfx") << R::WouldNotLoad
                                                    << QByteArray();
        QTest::newRow("1 MiB that the save would make larger") << fullFile() << QByteArray("vigilarium")
                                                               << R::TooLarge << QByteArray();
        QTest::newRow("over 1 MiB") << fullFile() + "k=1\n" << QByteArray("a") << R::TooLarge << QByteArray();
    }

    void aSaveSaysWhyItWasRefused()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, value);
        QFETCH(slottext::Rewrite::Kind, kind);
        QFETCH(QByteArray, after);
        const slottext::Rewrite rewrite = slottext::write(view(text), view(value));
        QCOMPARE(rewrite.kind, kind);
        QCOMPARE(QByteArray::fromStdString(rewrite.text), after);
        QCOMPARE(slottext::writable(view(value)), kind != slottext::Rewrite::BadValue);
    }

    // A second key of the section (the player's language) by the same rules:
    // writing one key leaves every line of the other as it is, duplicates
    // included, and each reads only its own.
    void keysBesideTheSlotKeepToTheirOwnLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("a language beside a save") << QByteArray("[Torvin]\nSave=a\n") << QByteArray("Language")
                                                  << QByteArray("en") << QByteArray("[Torvin]\nLanguage=en\nSave=a\n");
        QTest::newRow("duplicate saves stay") << QByteArray("[Torvin]\nSave=a\nSave=b\n") << QByteArray("Language")
                                              << QByteArray("en")
                                              << QByteArray("[Torvin]\nLanguage=en\nSave=a\nSave=b\n");
        QTest::newRow("duplicate languages go, the save stays")
            << QByteArray("[Torvin]\nLanguage=ru\nSave=a\nLanguage=ru\n") << QByteArray("Language") << QByteArray("en")
            << QByteArray("[Torvin]\nSave=a\nLanguage=en\n");
        QTest::newRow("a save beside a language") << QByteArray("[Torvin]\nLanguage=en\n") << QByteArray("Save")
                                                  << QByteArray("1;2") << QByteArray("[Torvin]\nSave=\"1;2\"\nLanguage=en\n");
        QTest::newRow("a key named like the slot's start") << QByteArray("[Torvin]\nSaveX=1\n") << QByteArray("Save")
                                                           << QByteArray("a")
                                                           << QByteArray("[Torvin]\nSave=a\nSaveX=1\n");
        QTest::newRow("a group between the slot and the language hides neither")
            << QByteArray("[Torvin]\nSave=a\n[Torvin%20A]\nx=1\n") << QByteArray("Language") << QByteArray("en")
            << QByteArray("[Torvin]\nLanguage=en\nSave=a\n[Torvin%20A]\nx=1\n");
    }
    void keysBesideTheSlotKeepToTheirOwnLines()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, after);
        const slottext::Rewrite rewrite = slottext::write(view(text), view(value), view(key));
        QCOMPARE(rewrite.kind, slottext::Rewrite::Written);
        QCOMPARE(QByteArray::fromStdString(rewrite.text), after);
        QCOMPARE(QByteArray::fromStdString(slottext::read(rewrite.text, view(key)).value), value);
        QVERIFY(slottext::holds(rewrite.text, view(value), view(key)));
        // The other key reads as it did before.
        const QByteArray other = key == "Save" ? "Language" : "Save";
        const slottext::Slot before = slottext::read(view(text), view(other));
        const slottext::Slot now = slottext::read(rewrite.text, view(other));
        QCOMPARE(now.kind, before.kind);
        QCOMPARE(now.value, before.value);
    }

    // A value that is not the one saved never passes for it: two texts that
    // both come out as "?" in UTF-8 are still different saves.
    void holdingComparesTheSavedString()
    {
        const std::string_view half = "[Torvin]\nSave=\\xd800\n";
        QCOMPARE(QByteArray::fromStdString(slottext::read(half).value), QByteArray("?"));
        QVERIFY(!slottext::holds(half, "?"));
        QVERIFY(slottext::holds("[Torvin]\nSave=?\n", "?"));
        QVERIFY(!slottext::holds("[Torvin]\nSave=a\xff\n", "a\xff"));
    }

    // Any UTF-8 string with no bare control character is written so that it
    // loads back the same; seeded, so a failure repeats.
    void writtenValuesLoadBack()
    {
        QRandomGenerator random(20260301);
        const char16_t pieces[] = {u'a', u'Z', u'0', u' ', u'\t', u'\n', u'\r', u'"', u'\\', u',', u';', u'=', u'@',
                                   u'%', u'[', u']', u'(', u')', u'\v', u'\f', u'\a', u'\b', 0xe9, 0x416, 0x20ac,
                                   0xfeff, 0xfffe};
        for (int n = 0; n < 3000; ++n) {
            QString value;
            for (int k = random.bounded(8); k > 0; --k)
                value += random.bounded(10) == 0 ? QStringLiteral("\U0001F600")
                                                 : QString(QChar(pieces[random.bounded(int(std::size(pieces)))]));
            const std::string utf8 = value.toStdString();
            const QByteArray before = random.bounded(2) ? QByteArray("[Torvin]\nSave=old\n") : QByteArray();
            const slottext::Rewrite rewrite = slottext::write(view(before), utf8);
            // Only a byte order mark starting a run of plain characters is
            // lost on the way back.
            if (rewrite.kind == slottext::Rewrite::WouldNotLoad && value.contains(QChar(0xfeff)))
                continue;
            QVERIFY2(rewrite.kind == slottext::Rewrite::Written, qPrintable(value));
            const slottext::Slot slot = slottext::read(rewrite.text);
            QCOMPARE(slot.kind, slottext::Slot::Save);
            QCOMPARE(QString::fromStdString(slot.value), value);
        }
    }
};

QTEST_GUILESS_MAIN(TestSlotText)
#include "tst_slottext.moc"
