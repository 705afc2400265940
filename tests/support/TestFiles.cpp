/*
 * Reads, writes and lists files for the tests; the std::string overloads convert their path and
 * pass on to the QString ones. A failed write is recorded by QtTest's macros, which return from
 * the helper but not from the test that called it.
 */
#include "TestFiles.h"

#include <QDir>
#include <QTest>

namespace pagesmith::test {

QByteArray contentOf(const QString& path) {
    QFile file(path);
    // The marker keeps a file that cannot be opened distinct from an empty one in a comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QByteArray contentOf(const std::string& path) {
    return contentOf(QString::fromStdString(path));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

void writeFile(const std::string& path, const QByteArray& bytes) {
    writeFile(QString::fromStdString(path), bytes);
}

void writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions) {
    writeFile(path, bytes);
    QVERIFY2(QFile::setPermissions(path, permissions), qPrintable(path));
}

QStringList listing(const QString& folder) {
    // System adds entries such as pipes and broken links, which would otherwise be missing.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

QStringList listing(const std::string& folder) {
    return listing(QString::fromStdString(folder));
}

std::string pathIn(const QTemporaryDir& dir, const char* name) {
    return dir.filePath(QString::fromUtf8(name)).toStdString();
}

} // namespace pagesmith::test
