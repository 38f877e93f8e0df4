#include "data/ini_file.h"

#include <QFile>
#include <QSaveFile>
#include <optional>
#include <stdexcept>

namespace {

[[noreturn]] void fail(const QString& message) {
    throw std::runtime_error(message.toStdString());
}

// "[name]" with blanks allowed around; a header missing its "]" still opens a
// section, as the Windows profile functions read it.
std::optional<QString> sectionHeader(const QString& line) {
    const QString t = line.trimmed();
    if (!t.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = t.indexOf(u']');
    return t.mid(1, close < 0 ? -1 : close - 1).trimmed();
}

bool isComment(const QString& line) {
    return line.trimmed().startsWith(u';');
}

// Position of the "=" of a key line, or -1 for blank lines, comments,
// headers and lines with an empty key.
qsizetype equalsSign(const QString& line) {
    if (isComment(line) || sectionHeader(line))
        return -1;
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || line.left(eq).trimmed().isEmpty())
        return -1;
    return eq;
}

bool isKeyLine(const QString& line) {
    return equalsSign(line) >= 0;
}

bool hasKey(const QString& line, const QString& key) {
    const qsizetype eq = equalsSign(line);
    return eq >= 0 && line.left(eq).trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0;
}

void requireStorable(const QString& text, const QString& what, const QString& path) {
    for (QChar c : text) {
        if (c.unicode() > 0xFF || c == u'\n' || c == u'\r')
            fail(QStringLiteral("O texto de %1 não pode ser gravado no arquivo %2: o caractere '%3' não é aceito")
                     .arg(what, path, QString(c)));
    }
}

// An ini file is text: a binary file, one cut by a crash into NUL bytes, or
// one of another kind written over it is refused as it is, rather than read
// as empty (which would make the program work on its defaults, a new and
// empty company database among them) and then written to.
void requireText(const QByteArray& bytes, const QString& path) {
    const auto damaged = [&](const QString& why) {
        fail(QStringLiteral("O arquivo de configuração %1 está danificado: %2. Ele não foi alterado; corrija-o, ou "
                            "ponha no lugar dele uma cópia boa.")
                 .arg(path, why));
    };
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Tab, the line breaks, form feed and the old end-of-file mark are
        // all a text editor leaves.
        if ((byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f' && byte != 0x1A) ||
            byte == 0x7F)
            damaged(QStringLiteral("não é um arquivo de texto (tem o caractere de código %1)").arg(byte));
    }
    bool hasSection = false;
    bool hasOther = false;
    for (const QByteArray& line : bytes.split('\n')) {
        const QString text = QString::fromLatin1(line);
        if (sectionHeader(text))
            hasSection = true;
        else if (!text.trimmed().isEmpty() && !isComment(text))
            hasOther = true;
    }
    if (hasOther && !hasSection) damaged(QStringLiteral("não tem nenhuma seção [ ]"));
}

}  // namespace

IniFile::IniFile(QString path) : path_(std::move(path)) {
    QFile file(path_);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        fail(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(path_, file.errorString()));

    const QByteArray bytes = file.readAll();
    requireText(bytes, path_);
    const QString text = QString::fromLatin1(bytes);
    bool eolKnown = false;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype nl = text.indexOf(u'\n', start);
        if (nl < 0) {
            lines_.push_back({text.mid(start), QString()});
            break;
        }
        const bool crlf = nl > start && text[nl - 1] == u'\r';
        const QString eol = crlf ? QStringLiteral("\r\n") : QStringLiteral("\n");
        lines_.push_back({text.mid(start, nl - start - (crlf ? 1 : 0)), eol});
        if (!eolKnown) {
            // Lines we add follow the file's own convention, taken from its first line.
            eol_ = eol;
            eolKnown = true;
        }
        start = nl + 1;
    }
}

IniFile::Location IniFile::find(const QString& section, const QString& key) const {
    Location found;
    bool inSection = false;
    for (int i = 0; i < int(lines_.size()); ++i) {
        const QString& line = lines_[i].text;
        if (const auto name = sectionHeader(line)) {
            inSection = name->compare(section.trimmed(), Qt::CaseInsensitive) == 0;
            if (inSection && found.sectionLine < 0)
                found.sectionLine = i;
        } else if (inSection && hasKey(line, key)) {
            found.keyLine = i;
            break;
        }
    }
    return found;
}

QString IniFile::value(const QString& section, const QString& key) const {
    const Location at = find(section, key);
    if (at.keyLine < 0)
        return {};
    const QString& line = lines_[at.keyLine].text;
    QString v = line.mid(equalsSign(line) + 1).trimmed();
    if (v.size() >= 2 && v.front() == v.back() && (v.front() == u'"' || v.front() == u'\''))
        v = v.mid(1, v.size() - 2);
    return v;
}

bool IniFile::contains(const QString& section, const QString& key) const {
    return find(section, key).keyLine >= 0;
}

void IniFile::setValue(const QString& section, const QString& key, const QString& value) {
    requireStorable(section, QStringLiteral("[%1]").arg(section), path_);
    requireStorable(key, QStringLiteral("[%1] %2").arg(section, key), path_);
    requireStorable(value, QStringLiteral("[%1] %2").arg(section, key), path_);

    const Location at = find(section, key);
    if (at.keyLine >= 0) {
        // Keep the key as the file spells it, and the blanks after "=": only the value changes.
        QString& line = lines_[at.keyLine].text;
        const qsizetype afterEquals = equalsSign(line) + 1;
        qsizetype valueStart = afterEquals;
        while (valueStart < line.size() && line[valueStart].isSpace())
            ++valueStart;
        if (valueStart == line.size())
            valueStart = afterEquals;  // a blank value: its blanks were no layout
        const QString newLine = line.left(valueStart) + value;
        if (newLine != line) {
            line = newLine;
            modified_ = true;
        }
        return;
    }

    const QString keyLine = key.trimmed() + u'=' + value;
    if (at.sectionLine >= 0) {
        insertLine(endOfSectionBody(at.sectionLine), keyLine);
        return;
    }

    if (!lines_.empty() && !lines_.back().text.trimmed().isEmpty())
        insertLine(int(lines_.size()), QString());
    insertLine(int(lines_.size()), u'[' + section.trimmed() + u']');
    insertLine(int(lines_.size()), keyLine);
}

int IniFile::endOfSectionBody(int headerLine) const {
    int end = headerLine + 1;
    for (int i = headerLine + 1; i < int(lines_.size()) && !sectionHeader(lines_[i].text); ++i) {
        if (isKeyLine(lines_[i].text))
            end = i + 1;
    }
    return end;
}

void IniFile::insertLine(int index, const QString& text) {
    if (index == int(lines_.size()) && !lines_.empty() && lines_.back().eol.isEmpty())
        lines_.back().eol = eol_;
    lines_.insert(lines_.begin() + index, Line{text, eol_});
    modified_ = true;
}

void IniFile::save() {
    QByteArray bytes;
    for (const Line& line : lines_)
        bytes += line.text.toLatin1() + line.eol.toLatin1();

    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        fail(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(path_, file.errorString()));
    modified_ = false;
}
