#include "platform/archiver/bsdtar_archiver.h"

#include "core/base/errors.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace kivo {

BsdtarArchiver::BsdtarArchiver(QString program) : program_(std::move(program)) {}

QStringList BsdtarArchiver::arguments(const FilePath& projectFolder, const FilePath& stagedArchive) {
    return {QStringLiteral("-c"),        QStringLiteral("-f"),   stagedArchive.path(),
            QStringLiteral("--format"),  QStringLiteral("zip"),  QStringLiteral("-C"),
            projectFolder.parent().path(), QStringLiteral("--null"), QStringLiteral("-T"),
            QStringLiteral("-")};
}

ArchiverRun BsdtarArchiver::archive(const FilePath& projectFolder, const FilePath& stagedArchive) {
    QProcess process;
    process.setProgram(program_);
    process.setArguments(arguments(projectFolder, stagedArchive));
    // Under a C locale bsdtar stores names without the ZIP flag that marks them as UTF-8, and other
    // systems then show Vietnamese names garbled.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setReadChannel(QProcess::StandardError);
    // An archiver outliving a crashed program would go on writing into a stage nobody records.
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) {
            ::_exit(127);
        }
    });
    process.start(QIODevice::ReadWrite);
    if (!process.waitForStarted(-1)) {
        // Qt's own text is English and names neither the tool nor the project being packed.
        throw KivoError(projectFolder.name() + QStringLiteral(": Không chạy được công cụ nén ZIP ") +
                        QFileInfo(program_).fileName());
    }

    QByteArray name = projectFolder.name().toUtf8();
    name.append('\0');
    process.write(name);
    process.waitForBytesWritten(-1);
    process.closeWriteChannel();

    // Read to the end, keeping only the beginning: a tool that writes more than a pipe holds must
    // not stall waiting for us.
    ArchiverRun run;
    const auto take = [&] {
        const QByteArray chunk = process.readAllStandardError();
        const qsizetype room = ArchiverRun::reportedErrorBytes - run.standardError.size();
        if (room > 0) {
            run.standardError.append(chunk.left(room));
        }
    };
    while (process.waitForReadyRead(-1)) {
        take();
    }
    process.waitForFinished(-1);
    take();
    run.exitStatus = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return run;
}

} // namespace kivo
