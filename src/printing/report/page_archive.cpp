/*
 * Stores laid-out pages as compressed QDataStream bytes and reads them back. The header holds a
 * magic number, a version and a page count; each page then gives its number, paper size and item
 * count, followed by the items field by field. The read functions must mirror the write functions
 * in the same order and types, or every later field is misread. unarchivePages throws on a wrong
 * header, an implausible count, a stream error or bytes left over.
 */
#include "printing/report/page_archive.h"

#include <QDataStream>
#include <QIODevice>
#include <stdexcept>

namespace report {

namespace {

// What the bytes start with, and the layout they follow: a change of Page
// or PageItem gets a new version, and the old ones are still read.
constexpr quint32 kMagic = 0x56585047;  // "VXPG"
constexpr quint32 kVersion = 1;
// Pinning the stream version keeps the encoding of doubles, rects and images fixed whatever Qt
// writes by default.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

// Field order here is the format: family, size, bold, italic.
void write(QDataStream& out, const FontStyle& f) { out << f.family << f.pointSize << f.bold << f.italic; }
void read(QDataStream& in, FontStyle& f) { in >> f.family >> f.pointSize >> f.bold >> f.italic; }

void write(QDataStream& out, const PageItem& item) {
    out << quint8(item.kind) << item.rect << quint32(item.borders) << quint32(item.lines.size());
    for (const TextLine& line : item.lines) out << line.text << line.paragraphEnd;
    write(out, item.font);
    out << quint8(item.align) << quint8(item.valign) << item.lineHeight << item.padding.left() << item.padding.top()
        << item.padding.right() << item.padding.bottom() << item.image;
}

void read(QDataStream& in, PageItem& item) {
    quint8 kind = 0, align = 0, valign = 0;
    quint32 borders = 0, lines = 0;
    in >> kind >> item.rect >> borders >> lines;
    // A bad kind or line count marks the stream corrupt before anything is resized, so a damaged
    // count cannot allocate a huge vector; later reads on a failed stream do nothing.
    if (kind > quint8(PageItem::Kind::Image) || lines > 100000) in.setStatus(QDataStream::ReadCorruptData);
    if (in.status() != QDataStream::Ok) return;
    item.kind = PageItem::Kind(kind);
    item.borders = borders;
    item.lines.resize(lines);
    for (TextLine& line : item.lines) in >> line.text >> line.paragraphEnd;
    read(in, item.font);
    double left = 0, top = 0, right = 0, bottom = 0;
    in >> align >> valign >> item.lineHeight >> left >> top >> right >> bottom >> item.image;
    item.align = HAlign(align);
    item.valign = VAlign(valign);
    item.padding = QMarginsF(left, top, right, bottom);
}

}  // namespace

QByteArray archivePages(const std::vector<Page>& pages) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << kMagic << kVersion << quint32(pages.size());
    for (const Page& page : pages) {
        out << qint32(page.number) << page.paperSize << quint32(page.items.size());
        for (const PageItem& item : page.items) write(out, item);
    }
    // The whole buffer is compressed with qCompress.
    return qCompress(bytes);
}

std::vector<Page> unarchivePages(const QByteArray& compressed) {
    // On bytes it cannot uncompress, qUncompress gives an empty array, so the magic reads as 0 and
    // the header check throws.
    const QByteArray bytes = qUncompress(compressed);
    QDataStream in(bytes);
    in.setVersion(kStreamVersion);
    quint32 magic = 0, version = 0, count = 0;
    in >> magic >> version >> count;
    if (magic != kMagic || version != kVersion || count > 100000)
        throw std::runtime_error("As páginas guardadas do documento não puderam ser lidas.");
    std::vector<Page> pages(count);
    for (Page& page : pages) {
        qint32 number = 0;
        quint32 items = 0;
        in >> number >> page.paperSize >> items;
        // Stops reading; the check after the loop throws if the stream failed or bytes remain.
        if (in.status() != QDataStream::Ok || items > 1000000) break;
        page.number = number;
        page.items.resize(items);
        for (PageItem& item : page.items) read(in, item);
    }
    // atEnd rejects trailing bytes as well as short ones.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        throw std::runtime_error("As páginas guardadas do documento não puderam ser lidas.");
    return pages;
}

}  // namespace report
