#pragma once

#include "printing/report/report_generator.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <stdexcept>

namespace report {

// A file that takes laid-out pages one at a time. Nothing is left under the
// file's name until finish() succeeds: a failed run leaves no half file and
// an older file of that name untouched.
class PageFile : public PageSink {
public:
    // Throws std::runtime_error (in Portuguese) when the file could not be written.
    virtual void finish() = 0;
};

// Refuses, before anything is generated or written back, an output path
// that is not a regular file (a folder, a device such as /dev/full, a pipe:
// a report would replace it, or vanish into it) and an output folder that
// is missing or cannot be written. Throws std::runtime_error in Portuguese,
// naming the file's `kind` ("PDF") when given, as fileWriteError does.
void requireWritableOutput(const QString& path, const QString& kind = {});

// "Não foi possível gravar o arquivo <kind> <path>: <reason>".
std::runtime_error fileWriteError(const QString& kind, const QString& path, const QString& reason);

// The bytes of a text export, written under a temporary name and given the
// file's own name by commit(). `kind` names the format in the messages
// ("HTML", "RTF", "texto").
class ExportFile {
public:
    // Throws when the file cannot be created.
    ExportFile(const QString& kind, const QString& path);

    void write(const QByteArray& bytes);
    void commit();

private:
    QString kind_;
    QString path_;
    QSaveFile file_;
};

}  // namespace report
