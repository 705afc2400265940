/*
 * Mounts a tmpfs of a given size over a folder, and can switch it to read-only or fill it to an
 * exact number of free bytes. A process that is not root needs allowScratchMounts() beforehand,
 * since that call gives it the rights the mount needs. The constructor does not throw on a failed
 * mount: it stores the reason in m_failure, which callers test through mounted() and the
 * destructor uses to decide whether there is anything to detach.
 */
#include "ScratchMount.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace pagesmith::test {

namespace {

QString lastReason() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The bytes an unprivileged writer could still put on the file system; -1 when unknown.
qint64 freeBytesOf(const std::string& folder) {
    struct statvfs info {};
    if (::statvfs(folder.c_str(), &info) != 0) {
        return -1;
    }
    // f_bavail counts in units of f_frsize, so 15 blocks of 4096 bytes give 61440.
    return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

bool writeZeros(const QString& path, qint64 count) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const QByteArray chunk(64 * 1024, '\0');
    while (count > 0) {
        const qint64 part = std::min<qint64>(count, chunk.size());
        if (file.write(chunk.constData(), part) != part) {
            return false;
        }
        count -= part;
    }
    // QFile buffers writes, so a full disk may show only here.
    return file.flush();
}

bool writeText(const char* path, const std::string& text) {
    const int file = ::open(path, O_WRONLY | O_CLOEXEC);
    if (file < 0) {
        return false;
    }
    // The kernel takes a user or group map in one write, so a short write counts as failure
    // instead of being continued.
    const bool written = ::write(file, text.data(), text.size()) == std::ssize(text);
    ::close(file);
    return written;
}

// Maps the program's own user and group to root inside a new user namespace.
bool becomeRootOfOwnUserNamespace() {
    // Both ids are read before unshare(), because inside the new namespace they have no mapping
    // until the maps are written.
    const std::string user = std::to_string(::geteuid());
    const std::string group = std::to_string(::getegid());
    return ::unshare(CLONE_NEWUSER) == 0 && writeText("/proc/self/setgroups", "deny") &&
           writeText("/proc/self/uid_map", "0 " + user + " 1") &&
           writeText("/proc/self/gid_map", "0 " + group + " 1");
}

bool keepMountsPrivate() {
    // The new mount table inherits how mounts propagate, so "/" is made private throughout to stop
    // later mounts from spreading.
    return ::unshare(CLONE_NEWNS) == 0 &&
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

} // namespace

void allowScratchMounts() {
    if (::geteuid() == 0) {
        if (!keepMountsPrivate()) {
            qInfo("mounts stay visible to the system; each is unmounted when its test ends");
        }
        return;
    }
    if (!becomeRootOfOwnUserNamespace() || !keepMountsPrivate()) {
        qInfo("no user namespace of its own: %s", std::strerror(errno));
    }
}

ScratchMount::ScratchMount(const QString& folder, qint64 sizeBytes)
    : m_folder(QDir(folder).absolutePath().toStdString()),
      m_options("size=" + std::to_string(sizeBytes)) {
    if (::mount("tmpfs", m_folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, m_options.c_str()) != 0) {
        m_failure = lastReason();
    }
}

ScratchMount::~ScratchMount() {
    if (mounted()) {
        ::umount2(m_folder.c_str(), MNT_DETACH);
    }
}

bool ScratchMount::setReadOnly(bool readOnly) {
    // A remount replaces these flags, so the ones from the constructor are repeated.
    unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV;
    if (readOnly) {
        flags |= MS_RDONLY;
    }
    return ::mount(nullptr, m_folder.c_str(), nullptr, flags, m_options.c_str()) == 0;
}

QString ScratchMount::fillLeaving(qint64 freeBytes) {
    QString filler = QString::fromStdString(m_folder) + QStringLiteral("/filler");
    const qint64 available = freeBytesOf(m_folder);
    // With 65536 bytes available and 4096 to leave, the filler takes 61440. Measuring again
    // catches a freeBytes that whole blocks cannot give.
    if (available < freeBytes || !writeZeros(filler, available - freeBytes) ||
        freeBytesOf(m_folder) != freeBytes) {
        return {};
    }
    return filler;
}

} // namespace pagesmith::test
