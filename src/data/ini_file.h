#pragma once

#include <QString>
#include <vector>

// A Windows-style ini file: [section] headers and key=value lines, section and
// key names compared without regard to letter case. The files are shared with
// programs written for Windows, so the bytes are Latin-1 and a file keeps its
// own line endings; only the lines we change are rewritten.
//
// A missing file reads as empty and is created by save(). Errors (a file that
// exists but cannot be read, a failed save, a value Latin-1 cannot hold) are
// thrown as std::runtime_error.
class IniFile {
public:
    explicit IniFile(QString path);

    const QString& path() const { return path_; }

    // The value, trimmed of blanks (and of one pair of surrounding quotes, as
    // the Windows profile functions do); empty when the section or key is missing.
    QString value(const QString& section, const QString& key) const;
    bool contains(const QString& section, const QString& key) const;

    // Replaces the value in place, or adds the key at the end of its section,
    // or adds the section at the end of the file. Every other line stays as it was.
    void setValue(const QString& section, const QString& key, const QString& value);

    bool isModified() const { return modified_; }

    // Writes the whole file atomically (a crash leaves the old file or the new one).
    void save();

private:
    struct Line {
        QString text;  // without its line break
        QString eol;   // "\r\n", "\n", or empty for a last line without one
    };
    struct Location {
        int sectionLine = -1;  // header of the first section with that name
        int keyLine = -1;      // first line with that key in a section of that name
    };

    Location find(const QString& section, const QString& key) const;
    int endOfSectionBody(int headerLine) const;  // index after the section's last key line
    void insertLine(int index, const QString& text);

    QString path_;
    std::vector<Line> lines_;
    QString eol_ = QStringLiteral("\r\n");
    bool modified_ = false;
};
