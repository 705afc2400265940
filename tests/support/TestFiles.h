#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>
#include <sys/types.h>

namespace pagesmith::test {

// An owner and group no test user has.
inline constexpr uid_t SomeoneElse = 4321;

// The file's bytes, or "<unreadable>".
QByteArray contentOf(const QString& path);
QByteArray contentOf(const std::string& path);

// Makes the file hold exactly the bytes (and have the permissions); a failure fails the test.
void writeFile(const QString& path, const QByteArray& bytes);
void writeFile(const std::string& path, const QByteArray& bytes);
void writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions permissions);

// The names of everything in the folder, hidden and special entries included.
QStringList listing(const QString& folder);
QStringList listing(const std::string& folder);

std::string pathIn(const QTemporaryDir& dir, const char* name);

} // namespace pagesmith::test
