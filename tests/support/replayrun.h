#pragma once
// Runs the built replay tool (path in GRAX_REPLAY) on a script, with its own
// settings folder, and collects what it printed.
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

struct ReplayRun
{
    int status = -1; // exit code; -1 timed out, -2 crashed, -3 printed a line that is not a JSON object
    QList<QJsonObject> states;
    QString errors;
};

inline ReplayRun runReplay(const QByteArray& script, const QTemporaryDir& config)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    process.setProcessEnvironment(env);
    process.start(qEnvironmentVariable("GRAX_REPLAY"), QStringList());
    process.write(script);
    process.closeWriteChannel();
    ReplayRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    for (const QByteArray& line : process.readAllStandardOutput().split('\n')) {
        if (line.isEmpty())
            continue;
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            return ReplayRun{-3, {}, QStringLiteral("bad JSON line: ") + QString::fromUtf8(line)};
        run.states << doc.object();
    }
    return run;
}
