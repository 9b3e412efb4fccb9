// The README's batch examples, run as written: each command line is read from the README
// itself, run from a folder holding the bundled samples, and must write its picture.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include "HostRun.h"

namespace {

// The host's path as the README writes it; a README line is taken as a command only if its text
// starts with it, and each split command must begin with exactly this argument.
const char* const kProgram = "build/bin/tesselator-host";

// The README's indented command lines that start the host, continuation lines joined.
QStringList ReadmeCommands() {
    // If the README path given at build time cannot be opened, the list comes back empty and the
    // test's count check fails rather than passing with nothing run.
    QFile readme(QStringLiteral(TESSELATOR_README));
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QStringList commands;
    QString pending;
    for (const QString& line : QString::fromUtf8(readme.readAll()).split('\n')) {
        const QString text = line.trimmed();
        // A command begins only on a line indented four spaces whose trimmed text starts with the
        // program; once one is pending, every following line joins it whatever its indentation.
        if (pending.isEmpty() && !(line.startsWith("    ") && text.startsWith(kProgram))) continue;
        pending += text;
        // The backslash is chopped with nothing put in its place, so the blank before it keeps
        // words apart: "-o \" then "out.png" joins to "-o out.png". A command still ending in a
        // backslash at the file's end is never added.
        if (pending.endsWith('\\')) {
            pending.chop(1);
            continue;
        }
        commands << pending;
        pending.clear();
    }
    return commands;
}

TEST(ReadmeExamples, RunAsWrittenOnTheBundledSamples) {
    const QStringList commands = ReadmeCommands();
    ASSERT_GE(commands.size(), 2) << "the README shows two batch examples";
    for (const QString& command : commands) {
        SCOPED_TRACE(command.toStdString());
        QTemporaryDir folder;
        // The samples are linked, not copied, into a fresh folder, so the README's relative paths
        // resolve and whatever the command writes lands in that folder.
        ASSERT_TRUE(
            QFile::link(QStringLiteral(TESSELATOR_SAMPLES_DIR), folder.filePath("samples")));
        // splitCommand keeps a quoted argument with blanks as one entry.
        QStringList arguments = QProcess::splitCommand(command);
        ASSERT_EQ(arguments.takeFirst(), kProgram);
        const HostRun run = RunHost(arguments, folder.path());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.standardError.isEmpty()) << run.standardError.toStdString();

        // With no "-o", indexOf gives -1 and output becomes 0, which the next check refuses;
        // otherwise it is the index of the argument after "-o".
        const qsizetype output = arguments.indexOf("-o") + 1;
        ASSERT_GT(output, 0) << "writes a picture";
        ASSERT_LT(output, arguments.size());
        const QImage written(folder.filePath(arguments[output]));
        // The argument right after the program is taken as the input picture; both are converted
        // to RGB888 so that only colours are compared, whatever format each file loaded in.
        const QImage picture(folder.filePath(arguments.front()));
        ASSERT_FALSE(picture.isNull()) << "a bundled sample: " << arguments.front().toStdString();
        ASSERT_FALSE(written.isNull());
        EXPECT_EQ(written.size(), picture.size());
        EXPECT_NE(written.convertToFormat(QImage::Format_RGB888),
                  picture.convertToFormat(QImage::Format_RGB888))
            << "the effect changed the picture";
    }
}

}  // namespace
