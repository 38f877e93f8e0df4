#include "payroll/payroll_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace payroll {

QString payrollPath(const QString& text) {
    QString path = text;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));

    QString result;
    result.reserve(path.size());
    for (qsizetype i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        // "//server/share" must keep both slashes; elsewhere "a//b" is "a/b",
        // which is what joining "C:\vx\" with "\firma7" produces.
        if (c == QLatin1Char('/') && i > 1 && result.endsWith(QLatin1Char('/')))
            continue;
        result.append(c);
    }
    return result;
}

QString payrollFolder(const QString& firmaIniValue, const QString& caminhoFo) {
    return payrollPath(firmaIniValue + caminhoFo);
}

QString sharedFunctionsFolder(const QString& payrollPathText) {
    // Only ASCII letters are upper-cased, as the payroll program does; an
    // accented letter never turns into part of "FIRMA".
    QString upper = payrollPathText;
    for (QChar& c : upper) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    }
    const qsizetype at = upper.indexOf(QLatin1String("FIRMA"));
    const QString base = at < 0 ? QString() : payrollPathText.left(at);
    return payrollPath(base + QLatin1String("FIRMA0"));
}

namespace {

QString joined(const QString& folder, const QString& name) {
    if (folder.isEmpty())
        return name;
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// The entry of `folder` whose name equals `name` without regard to case;
// empty when there is none. Several candidates (possible on Linux) resolve to
// the first in name order, so the choice does not depend on the file system.
QString findDirIgnoringCase(const QString& folder, const QString& name) {
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    const QStringList entries = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

}  // namespace

QString resolveFolder(const QString& folderText) {
    const QString path = payrollPath(folderText);
    if (path.isEmpty())
        return QStringLiteral(".");
    if (QFileInfo(path).isDir())
        return path;

    // A network path is resolved by the server that holds it, not by us.
    if (path.startsWith(QLatin1String("//")))
        return {};

    QString current;
    qsizetype start = 0;
    if (path.startsWith(QLatin1Char('/'))) {
        current = QStringLiteral("/");
        start = 1;
    } else if (path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter()) {
        const qsizetype rootEnd = path.size() > 2 && path.at(2) == QLatin1Char('/') ? 3 : 2;
        current = path.left(rootEnd);
        start = rootEnd;
    }

    const QStringList parts = path.mid(start).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String(".")) {
            if (current.isEmpty())
                current = part;
            continue;
        }
        const QString exact = joined(current, part);
        if (part == QLatin1String("..") || QFileInfo(exact).isDir()) {
            current = exact;
            continue;
        }
        const QString found = findDirIgnoringCase(current, part);
        if (found.isEmpty())
            return {};
        current = joined(current, found);
    }
    return current.isEmpty() ? QStringLiteral(".") : current;
}

}  // namespace payroll
