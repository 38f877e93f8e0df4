#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextDocument>

// The exported files read back by readers that did not write them: the web
// page by Qt's own HTML reader, the rich text by a small RTF tokenizer that
// knows only the format, the printer's text by its lines and form feeds.
namespace exported {

inline QByteArray bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The web page as Qt's rich-text reader sees it.
struct Html {
    QString title;
    QString text;
};

inline Html html(const QString& path) {
    QTextDocument document;
    document.setHtml(QString::fromUtf8(bytes(path)));
    return {document.metaInformation(QTextDocument::DocumentTitle), document.toPlainText()};
}

// An RTF file taken apart: whether its groups nest properly, its paragraphs'
// text (escapes decoded, \line as a line break), the page breaks, the font
// table's text and the document title.
struct Rtf {
    bool wellFormed = false;
    QStringList paragraphs;
    int pageBreaks = 0;
    int pictures = 0;
    QString fonts;
    QString title;
};

inline Rtf rtf(const QString& path) {
    const QByteArray data = bytes(path);
    Rtf out;
    if (!data.startsWith("{\\rtf1")) return out;
    // The destination each open group writes into.
    enum Target { Body, Fonts, Info, Title, Skip };
    QList<Target> stack;
    QString paragraph;
    int depth = 0;
    auto target = [&] { return stack.isEmpty() ? Body : stack.back(); };
    auto put = [&](const QString& s) {
        switch (target()) {
        case Body: paragraph += s; break;
        case Fonts: out.fonts += s; break;
        case Title: out.title += s; break;
        default: break;
        }
    };
    for (qsizetype i = 0; i < data.size();) {
        const char c = data[i];
        if (c == '{') {
            ++depth;
            stack.push_back(target());
            ++i;
        } else if (c == '}') {
            if (--depth < 0) return out;
            stack.pop_back();
            ++i;
        } else if (c == '\\') {
            ++i;
            if (i >= data.size()) return out;
            const char n = data[i];
            if (n == '\\' || n == '{' || n == '}') {
                put(QString(QChar(n)));
                ++i;
            } else if (n == '\'') {
                put(QString(QChar(data.mid(i + 1, 2).toInt(nullptr, 16))));
                i += 3;
            } else {
                qsizetype j = i;
                while (j < data.size() && std::isalpha(static_cast<unsigned char>(data[j]))) ++j;
                const QByteArray word = data.mid(i, j - i);
                qsizetype k = j;
                if (k < data.size() && (data[k] == '-' || std::isdigit(static_cast<unsigned char>(data[k])))) ++k;
                while (k < data.size() && std::isdigit(static_cast<unsigned char>(data[k]))) ++k;
                const int parameter = data.mid(j, k - j).toInt();
                if (k < data.size() && data[k] == ' ') ++k;
                i = k;
                if (word == "par") {
                    if (target() == Body) out.paragraphs << paragraph;
                    paragraph.clear();
                } else if (word == "line") {
                    put(QStringLiteral("\n"));
                } else if (word == "tab") {
                    put(QStringLiteral("\t"));
                } else if (word == "page") {
                    ++out.pageBreaks;
                } else if (word == "u") {
                    put(QString(QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter))));
                    if (i < data.size() && data[i] == '?') ++i;
                } else if (word == "fonttbl") {
                    stack.back() = Fonts;
                } else if (word == "info") {
                    stack.back() = Info;
                } else if (word == "title") {
                    stack.back() = Title;
                } else if (word == "pict") {
                    ++out.pictures;
                    stack.back() = Skip;
                }
            }
        } else {
            if (c != '\n' && c != '\r') put(QString(QChar(c)));
            ++i;
        }
    }
    out.wellFormed = depth == 0;
    return out;
}

// The printer's text: its pages (what comes before each form feed) as lines.
inline QList<QStringList> textPages(const QString& path) {
    const QString text = QString::fromLatin1(bytes(path));
    QList<QStringList> pages;
    const QStringList parts = text.split(u'\f');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {  // every page ends with its form feed
        QString page = parts[i];
        if (page.startsWith(QStringLiteral("\r\n"))) page.remove(0, 2);
        QStringList lines = page.split(QStringLiteral("\r\n"));
        if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
        pages << lines;
    }
    return pages;
}

}  // namespace exported
