/*
 * Turns what a drag or the clipboard carries into page elements. DroppedItems reads the data into
 * files, links or one text; ElementsOf then feeds these in order to a Reading, which gathers
 * records and messages until the room is used up. DroppedPage, DroppedPicture and DroppedLink
 * answer narrower questions about the same data, each giving nullopt when there is no match. File
 * paths travel as raw bytes from LocalPathBytes, so names that are not UTF-8 survive.
 */
#include "ui/DroppedItems.h"

#include "html/Commands.h"
#include "html/PictureSource.h"
#include "model/ElementKinds.h"
#include "platform/qt/FileNames.h"
#include "platform/qt/PictureFiles.h"

#include <QFile>
#include <QMimeData>
#include <QStringDecoder>
#include <QUrl>

namespace pagesmith::ui {

namespace {

const QString MozUrlType = QStringLiteral("text/x-moz-url");

// Goes by the ending alone, in any case ("INDEX.HTM" counts); the file is not opened.
bool isPageName(const std::string& path) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    return name.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive) ||
           name.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive);
}

bool isWebLink(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QStringLiteral("http") || scheme == QStringLiteral("https") ||
           scheme == QStringLiteral("mailto");
}

// Firefox writes the type in UTF-16, others in UTF-8.
QString mozUrlText(const QByteArray& bytes) {
    // An address has ASCII characters, and each of them carries a zero byte in UTF-16 ("h" is 68
    // 00), while UTF-8 text has none.
    if (bytes.contains('\0')) {
        auto decode = QStringDecoder(QStringDecoder::Utf16LE);
        return decode(bytes);
    }
    return QString::fromUtf8(bytes);
}

// Lines that take turns: an address, then its title.
std::vector<DroppedItem> mozUrlItems(const QMimeData& data) {
    std::vector<DroppedItem> items;
    // Empty lines must stay, or the turns would slip: in "a1, empty, a2, t2" dropping the empty
    // title would make a2 the title of a1.
    const QStringList lines =
        mozUrlText(data.data(MozUrlType)).split(QLatin1Char('\n'), Qt::KeepEmptyParts);
    // A newline at the end leaves an empty last line; its URL has no scheme, so it gives no item.
    for (qsizetype i = 0; i < lines.size(); i += 2) {
        const QUrl url(lines[i].trimmed());
        if (isWebLink(url)) {
            const QString title = i + 1 < lines.size() ? lines[i + 1].trimmed() : QString();
            items.push_back({DroppedItem::Type::Link,
                             url.toString(QUrl::FullyEncoded).toStdString(), title.toStdString()});
        }
    }
    return items;
}

// URLs that are neither local nor web links are passed over without a message.
std::vector<DroppedItem> urlItems(const QMimeData& data) {
    std::vector<DroppedItem> items;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            items.push_back({DroppedItem::Type::File, LocalPathBytes(url), {}});
        } else if (isWebLink(url)) {
            items.push_back(
                {DroppedItem::Type::Link, url.toString(QUrl::FullyEncoded).toStdString(), {}});
        }
    }
    return items;
}

ElementRecord recordOf(ElementKind kind) {
    ElementRecord record;
    record.Kind = kind;
    return record;
}

ElementRecord linkRecord(const DroppedItem& link) {
    ElementRecord record = recordOf(ElementKind::HypertextLink);
    record.*kind::HypertextLink::Url = link.value;
    record.*kind::HypertextLink::Description = link.title.empty() ? link.value : link.title;
    return record;
}

// The text as the paragraph's box would store it, so that the page writes what the box shows.
ElementRecord paragraphRecord(std::string_view text) {
    ElementRecord record = recordOf(ElementKind::Paragraph);
    record.*kind::Paragraph::Text = WithRecordLineBreaks(text);
    return record;
}

// A size the record already has is kept.
void fillIfEmpty(std::string& field, int pixels) {
    if (field.empty()) {
        field = std::to_string(pixels);
    }
}

// Reads the items into elements, and gathers what is to be told about them.
class Reading {
public:
    explicit Reading(const std::string& pageFolder) : m_pageFolder(pageFolder) {}

    void take(const DroppedItem& item) {
        switch (item.type) {
        case DroppedItem::Type::File:
            takeFile(item.value);
            break;
        case DroppedItem::Type::Link:
            m_result.records.push_back(linkRecord(item));
            break;
        case DroppedItem::Type::Text:
            m_result.records.push_back(paragraphRecord(item.value));
            break;
        }
    }

    // Counts records, not items: an item that only gave a message uses no room.
    std::size_t taken() const { return m_result.records.size(); }

    // Call it once, last: it moves the result out. Outside pictures share one message, which names
    // the first of them.
    DroppedElements finish(std::size_t leftOut) {
        if (m_outside > 0) {
            m_result.messages.push_back(
                OutsidePicturesMessage(m_outside, m_firstOutside, m_pageFolder));
        }
        if (leftOut > 0) {
            m_result.messages.push_back(LeftOutMessage(leftOut));
        }
        return std::move(m_result);
    }

private:
    void takeFile(const std::string& path) {
        // Tested before the text import, which would otherwise turn the page's markup into a
        // paragraph.
        if (isPageName(path)) {
            m_result.messages.push_back(PageAmongItemsMessage(path));
        } else if (IsPictureFile(path)) {
            ElementRecord record = recordOf(ElementKind::Image);
            // The count goes up only for a picture outside the folder, and the path is kept only
            // when the count was 0: for a, then b, both outside, it ends at 2 with a kept.
            if (FillPicture(record, path, m_pageFolder) && m_outside++ == 0) {
                m_firstOutside = path;
            }
            m_result.records.push_back(std::move(record));
        } else {
            ImportedText imported = ImportTextFile(path);
            if (imported.failure.empty()) {
                m_result.records.push_back(paragraphRecord(imported.text));
            } else {
                m_result.messages.push_back(std::move(imported.failure));
            }
        }
    }

    const std::string& m_pageFolder;
    DroppedElements m_result;
    std::size_t m_outside = 0;
    std::string m_firstOutside;
};

} // namespace

std::optional<std::string> DroppedPage(const QMimeData* data) {
    if (data == nullptr) {
        return std::nullopt;
    }
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.constFirst().isLocalFile()) {
        return std::nullopt;
    }
    std::string path = LocalPathBytes(urls.constFirst());
    if (!isPageName(path)) {
        return std::nullopt;
    }
    return path;
}

// One form of the data is used, never a mix, since a drag may offer the same link in several. A
// form that yields no items gives way to the next.
std::vector<DroppedItem> DroppedItems(const QMimeData& data) {
    std::vector<DroppedItem> items;
    if (data.hasFormat(MozUrlType)) {
        items = mozUrlItems(data);
    }
    if (items.empty() && data.hasUrls()) {
        items = urlItems(data);
    }
    if (items.empty() && data.hasText() && !data.text().isEmpty()) {
        items.push_back({DroppedItem::Type::Text, data.text().toStdString(), {}});
    }
    return items;
}

std::optional<std::string> DroppedPicture(const QMimeData& data) {
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) {
            std::string path = LocalPathBytes(url);
            if (IsPictureFile(path)) {
                return path;
            }
        }
    }
    return std::nullopt;
}

std::optional<std::string> DroppedLink(const QMimeData& data) {
    for (DroppedItem& item : DroppedItems(data)) {
        if (item.type == DroppedItem::Type::Link) {
            return std::move(item.value);
        }
    }
    return std::nullopt;
}

// With room 2 and the items page, picture, link, text, the page gives only a message, the picture
// and link fill the room, and 4 - 3 = 1 item is reported left out. With room 0 all are left out
// unread.
DroppedElements ElementsOf(const std::vector<DroppedItem>& items, std::size_t room,
                           const std::string& pageFolder) {
    Reading reading(pageFolder);
    std::size_t next = 0;
    for (; next < items.size() && reading.taken() < room; ++next) {
        reading.take(items[next]);
    }
    return reading.finish(items.size() - next);
}

// The source is always replaced. When the file does not tell its size, width and height stay as
// they are.
bool FillPicture(ElementRecord& record, const std::string& path, const std::string& pageFolder) {
    PictureSource source = SourceOfPicture(path, pageFolder);
    record.*kind::Image::Source = std::move(source.source);
    if (const std::optional<PictureSize> size = PictureSizeOf(path)) {
        fillIfEmpty(record.*kind::Image::Width, size->width);
        fillIfEmpty(record.*kind::Image::Height, size->height);
    }
    return source.outside;
}

} // namespace pagesmith::ui
