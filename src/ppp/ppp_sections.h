#pragma once

#include "data/dataset/dataset.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// The six repeating sections of a PPP, each a table of rows tied to the PPP
// by COD_MOV.
enum class Section { Cat, Desc, Exposicao, Responsavel, Exame, Medico };

inline constexpr std::array<Section, 6> kSections{Section::Cat,         Section::Desc,  Section::Exposicao,
                                                  Section::Responsavel, Section::Exame, Section::Medico};

struct SectionTable {
    Section section;
    QString table;
    QStringList columns;  // written columns besides CODIGO and COD_MOV
    QString order;
    bool hasPeriod;       // DT_INICIAL / DT_FINAL
};

const SectionTable& sectionTable(Section section);

// select, insert, update, delete and one-row refresh of a section table; the
// statements differ between sections only in table, columns and order.
DatasetStatements sectionStatements(const SectionTable& table);

// The exam result flags, "T" set and "F" not set.
inline const QStringList kExamFlags{QStringLiteral("NORMAL"),      QStringLiteral("ALTERADO"),
                                    QStringLiteral("ESTAVEL"),     QStringLiteral("AGRAVAMENTO"),
                                    QStringLiteral("OCUPACIONAL"), QStringLiteral("N_OCUPACIONAL")};

// The blank-row test: whether the row holds nothing (isEmptySectionRow, the
// one test every reader of the sections uses). `value` reads one column of
// the row by name.
bool isBlankSectionRow(Section section, const std::function<QVariant(const QString&)>& value);
