#include "platform/qt/PictureFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace pagesmith {

namespace {

QString nameOf(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

} // namespace

// A damaged picture is still a picture by its name, so that it becomes an image and not a
// paragraph of its bytes.
bool IsPictureFile(const std::string& path) {
    const QString name = nameOf(path);
    if (!QFileInfo(name).isFile()) {
        return false;
    }
    if (QImageReader(name).canRead()) {
        return true;
    }
    return QImageReader::supportedImageFormats().contains(QFileInfo(name).suffix().toLower().toLatin1());
}

std::optional<PictureSize> PictureSizeOf(const std::string& path) {
    const QSize size = QImageReader(nameOf(path)).size();
    if (!size.isValid() || size.isEmpty()) {
        return std::nullopt;
    }
    return PictureSize{size.width(), size.height()};
}

} // namespace pagesmith
