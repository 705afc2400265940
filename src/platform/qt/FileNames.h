#pragma once

#include <QUrl>
#include <string>

namespace pagesmith {

// A local file's path as the bytes of its name: a name that is not UTF-8 (which a QString cannot
// hold) keeps its bytes.
std::string LocalPathBytes(const QUrl& url);

} // namespace pagesmith
