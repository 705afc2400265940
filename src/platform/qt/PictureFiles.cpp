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

// The formats whose header is plain text, which many a text file begins like ("P1", "#define").
bool isTextLikeFormat(const QByteArray& format) {
    return format == "pbm" || format == "pgm" || format == "ppm" || format == "xbm" ||
           format == "xpm";
}

// A damaged picture is still a picture by its name, so that it becomes an image and not a
// paragraph of its bytes; by its contents alone a text-like format is no picture.
bool IsPictureFile(const std::string& path) {
    const QString name = nameOf(path);
    const QFileInfo file(name);
    if (!file.isFile()) {
        return false;
    }
    if (QImageReader::supportedImageFormats().contains(file.suffix().toLower().toLatin1())) {
        return true;
    }
    const QByteArray format = QImageReader::imageFormat(name);
    return !format.isEmpty() && !isTextLikeFormat(format);
}

std::optional<PictureSize> PictureSizeOf(const std::string& path) {
    const QSize size = QImageReader(nameOf(path)).size();
    if (!size.isValid() || size.isEmpty()) {
        return std::nullopt;
    }
    return PictureSize{size.width(), size.height()};
}

} // namespace pagesmith
