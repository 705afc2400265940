#include "platform/qt/FileNames.h"

#include <QByteArray>

namespace pagesmith {

// The path as the URL carries it, percent-encoded bytes, decoded as bytes rather than as text.
std::string LocalPathBytes(const QUrl& url) {
    return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

} // namespace pagesmith
