#pragma once

#include <QLatin1StringView>
#include <QString>

namespace report {

// Where the previews' save pickers start: the folder a report was last saved
// into, kept in VxPPP.ini so that the next save, today or next week, starts
// there too; the user's documents folder until then, or when that folder is
// gone.
class SaveFolder {
public:
    static constexpr QLatin1StringView kSection{"IMPRESSAO"};
    static constexpr QLatin1StringView kKey{"PastaArquivos"};

    // `iniPath`: the program's VxPPP.ini; empty remembers nothing.
    explicit SaveFolder(QString iniPath = {});

    QString folder() const;
    // Keeps the folder `savedFile` was written into. Throws (in Portuguese)
    // when the ini file cannot be written.
    void remember(const QString& savedFile) const;

private:
    QString iniPath_;
};

}  // namespace report
