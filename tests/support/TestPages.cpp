/*
 * Builds element records and pages for tests, and the rows of file names for testing a save.
 * PageOf() has the list insert an element for each record, then overwrites it with the record
 * itself.
 */
#include "TestPages.h"

#include <QString>
#include <QTest>

#include <cstddef>

namespace pagesmith::test {

ElementRecord RecordOf(ElementKind kind, const std::vector<std::string>& values) {
    ElementRecord record;
    record.Kind = kind;
    for (std::size_t slot = 0; slot < values.size(); ++slot) {
        record.*ValueSlots.at(slot) = values[slot];
    }
    return record;
}

ElementList PageOf(const std::vector<ElementRecord>& records) {
    ElementList list;
    for (const ElementRecord& record : records) {
        if (!list.InsertElementAfter(list.Count, record.Kind)) {
            QTest::qFail("more records than a page holds", __FILE__, __LINE__);
            break;
        }
        // After the insert, Count is the new element's own position, as positions start at 1.
        list.Items[static_cast<std::size_t>(list.Count)] = record;
    }
    return list;
}

void AddSavedNameRows() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("written");

    // A lower-case .htm or .html gives way to the type's extension, so "index.html" with type 1
    // becomes "index.htm". Other endings stay, with the extension added after them.
    QTest::newRow("no extension, type 1") << "index" << 1 << "index.htm";
    QTest::newRow(".htm, type 1") << "index.htm" << 1 << "index.htm";
    QTest::newRow(".html, type 1") << "index.html" << 1 << "index.htm";
    QTest::newRow(".htm, type 2") << "index.htm" << 2 << "index.html";
    QTest::newRow("no extension, type 2") << "index" << 2 << "index.html";
    QTest::newRow("other extension kept") << "notes.txt" << 1 << "notes.txt.htm";
    QTest::newRow("upper case not stripped") << "INDEX.HTM" << 1 << "INDEX.HTM.htm";
}

} // namespace pagesmith::test
