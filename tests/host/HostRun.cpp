/*
 * Launches the host executable, waits for it, and returns its exit code and both output streams.
 */
#include "HostRun.h"

#include <QProcess>

HostRun RunHost(const QStringList& arguments, const QString& folder) {
    QProcess process;
    if (!folder.isEmpty()) process.setWorkingDirectory(folder);
    process.start(QStringLiteral(TESSELATOR_HOST_EXE), arguments);
    HostRun run;
    if (!process.waitForFinished(120000)) {
        process.kill();
        run.standardError = "(did not finish)";
        return run;
    }
    // A crash gives -2, distinct from the -1 kept when waiting fails.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.standardError = QString::fromLocal8Bit(process.readAllStandardError());
    run.standardOutput = QString::fromLocal8Bit(process.readAllStandardOutput());
    return run;
}
