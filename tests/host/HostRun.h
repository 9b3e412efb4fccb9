// Runs tesselator-host as a separate process, as a user would from a shell.
#pragma once

#include <QString>
#include <QStringList>

struct HostRun {
    int exitCode = -1;
    QString standardError;
    QString standardOutput;
};

// Runs the host with the arguments in `folder` (the test's own working folder when empty).
HostRun RunHost(const QStringList& arguments, const QString& folder = {});
