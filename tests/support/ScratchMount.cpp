#include "ScratchMount.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace pagesmith::test {

namespace {

QString lastReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The bytes an unprivileged writer could still put on the file system; -1 when unknown.
qint64 freeBytesOf(const std::string& folder) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0)
        return -1;
    return static_cast<qint64>(info.f_bavail * info.f_frsize);
}

bool writeZeros(const QString& path, qint64 count) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray chunk(64 * 1024, '\0');
    while (count > 0) {
        const qint64 part = std::min<qint64>(count, chunk.size());
        if (file.write(chunk.constData(), part) != part)
            return false;
        count -= part;
    }
    return file.flush();
}

} // namespace

bool keepMountsPrivate() {
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

ScratchMount::ScratchMount(const QString& folder, qint64 sizeBytes)
    : m_folder(QDir(folder).absolutePath().toStdString()),
      m_options("size=" + std::to_string(sizeBytes)) {
    if (::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, m_options.c_str()) != 0)
        m_failure = lastReason();
}

ScratchMount::~ScratchMount() {
    if (mounted())
        ::umount2(m_folder.c_str(), MNT_DETACH);
}

bool ScratchMount::setReadOnly(bool readOnly) {
    unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV;
    if (readOnly)
        flags |= MS_RDONLY;
    return ::mount(nullptr, m_folder.c_str(), nullptr, flags, m_options.c_str()) == 0;
}

QString ScratchMount::fillLeaving(qint64 freeBytes) {
    const QString filler = QString::fromStdString(m_folder) + QStringLiteral("/filler");
    const qint64 available = freeBytesOf(m_folder);
    if (available < freeBytes || !writeZeros(filler, available - freeBytes) ||
        freeBytesOf(m_folder) != freeBytes)
        return {};
    return filler;
}

} // namespace pagesmith::test
