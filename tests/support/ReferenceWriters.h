#pragma once

#include "model/DocumentSettings.h"
#include "model/ElementList.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <string>

namespace pagesmith::test {

// The bytes a page's text is written as, found character by character in the plainest way: each
// character of Windows-1252 as its byte, any other as "&#N;"; a malformed UTF-8 sequence (as
// far as it is the beginning of a character's UTF-8, else its first byte) as U+FFFD.
QByteArray referenceHtmlBytes(const std::string& utf8);

struct Page {
    ElementList elements;
    DocumentTexts texts;
    PageColors colors;

    DocumentSettings settings() const;
    // The page as pagesmith-render reads it.
    QByteArray json() const;
};

// Pages of every kind with texts of every sort: markup, line breaks, characters of the code page
// and outside it, and now and then a run of ASCII hundreds of kilobytes long. The same seed makes
// the same pages.
class RandomPages {
public:
    explicit RandomPages(quint32 seed) : m_random(seed) {}
    Page next();

private:
    std::string text();
    std::string slot();
    ElementRecord element();

    QRandomGenerator m_random;
};

} // namespace pagesmith::test
