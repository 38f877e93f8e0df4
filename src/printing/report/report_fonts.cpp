#include "printing/report/report_fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <mutex>

static void initReportFontResources() { Q_INIT_RESOURCE(report_fonts); }

namespace report {

namespace {

const QString kArial = QStringLiteral("Arial");

// The family the built-in files register, read from the files themselves.
QString builtInSansFamily() {
    static QString family;
    static std::once_flag once;
    std::call_once(once, [] {
        initReportFontResources();
        for (const char* file : {":/report-fonts/LiberationSans-Regular.ttf", ":/report-fonts/LiberationSans-Bold.ttf",
                                 ":/report-fonts/LiberationSans-Italic.ttf",
                                 ":/report-fonts/LiberationSans-BoldItalic.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (family.isEmpty() && !families.isEmpty()) family = families.first();
        }
        if (family.isEmpty()) family = QStringLiteral("Liberation Sans");
    });
    return family;
}

}  // namespace

QFont qtFont(const FontStyle& fontStyle) {
    QFont font(fontStyle.family.compare(kArial, Qt::CaseInsensitive) == 0 ? builtInSansFamily() : fontStyle.family);
    font.setPointSizeF(fontStyle.pointSize);
    font.setBold(fontStyle.bold);
    font.setItalic(fontStyle.italic);
    // Outlines at their true widths: hinting would fit letters to the pixels
    // of each device and move the line breaks between screen and paper.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::ForceOutline | QFont::NoFontMerging));
    return font;
}

}  // namespace report
