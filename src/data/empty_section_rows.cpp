#include "data/empty_section_rows.h"

#include <QDate>
#include <array>
#include <vector>

namespace {

enum class Kind {
    Value,  // a date or a number: there or not
    Text,   // empty when null or blanks only
    Flag,   // an exam's result flag: also empty when "F"
};

struct Column {
    QString name;
    Kind kind;
};

struct EmptyRowTable {
    QString table;
    std::vector<Column> columns;  // cheap ones first: the test stops at the first filled one
};

// Every column the editor writes into the section, DT_FINAL left out (see
// the header). Long texts come last, so that a filled row is told apart
// before they are read.
const std::array<EmptyRowTable, 5>& tables() {
    static const std::array<EmptyRowTable, 5> kTables{{
        {QStringLiteral("MOV_CAT"), {{"DT_EMISSAO", Kind::Value}, {"NUMERO", Kind::Text}}},
        {QStringLiteral("MOV_EXPOSICAO"),
         {{"DT_INICIAL", Kind::Value},       {"TIPO", Kind::Text},          {"FATOR_RISCO", Kind::Text},
          {"INTESID_CONCENT", Kind::Text},   {"TECNICA_UTILIZADA", Kind::Text}, {"EPC_EFICAZ", Kind::Text},
          {"EPI_EFICAZ", Kind::Text},        {"CA_EPI", Kind::Text},        {"C15_9_A", Kind::Text},
          {"C15_9_B", Kind::Text},           {"C15_9_C", Kind::Text},       {"C15_9_D", Kind::Text},
          {"C15_9_E", Kind::Text},           {"COD_AGNOC", Kind::Text},     {"DSC_AGNOC", Kind::Text},
          {"TP_AVAL", Kind::Text},           {"INT_CONC", Kind::Value},     {"LIM_TOL", Kind::Value},
          {"UN_MED", Kind::Value},           {"TEC_MEDICAO", Kind::Text},   {"UTILIZ_EPC", Kind::Text},
          {"UTILIZ_EPI", Kind::Text}}},
        {QStringLiteral("MOV_RESPONSAVEL"), {{"DT_INICIAL", Kind::Value}, {"COD_RESPONSAVEL", Kind::Value}}},
        {QStringLiteral("MOV_EXAME"),
         {{"DATA", Kind::Value},         {"TIPO", Kind::Text},         {"EXAME", Kind::Text},
          {"NATUREZA", Kind::Text},      {"NORMAL", Kind::Flag},       {"ALTERADO", Kind::Flag},
          {"ESTAVEL", Kind::Flag},       {"AGRAVAMENTO", Kind::Flag},  {"OCUPACIONAL", Kind::Flag},
          {"N_OCUPACIONAL", Kind::Flag}, {"COD_PROCEDIMENTO", Kind::Text}, {"DT_ASO", Kind::Value},
          {"RES_ASO", Kind::Text},       {"COD_MEDICO_ASO", Kind::Value}, {"DESCRICAO", Kind::Text}}},
        {QStringLiteral("MOV_MEDICO"), {{"DT_INICIAL", Kind::Value}, {"COD_MEDICO", Kind::Value}}},
    }};
    return kTables;
}

const EmptyRowTable* tableOf(const QString& table) {
    for (const EmptyRowTable& t : tables())
        if (t.table.compare(table, Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

// As the server's trim() sees it: blanks, and nothing else, are nothing.
bool onlyBlanks(const QString& text) {
    for (QChar c : text)
        if (c != u' ') return false;
    return true;
}

bool holdsNothing(const QVariant& value, Kind kind) {
    if (value.isNull()) return true;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        return onlyBlanks(text) || (kind == Kind::Flag && text.trimmed() == u"F");
    }
    case QMetaType::QDate: return !value.toDate().isValid();
    default: return false;
    }
}

}  // namespace

bool isEmptySectionRow(const QString& table, const std::function<QVariant(const QString&)>& value) {
    const EmptyRowTable* t = tableOf(table);
    if (!t) return false;
    for (const Column& c : t->columns)
        if (!holdsNothing(value(c.name), c.kind)) return false;
    return true;
}

QString emptySectionRowSql(const QString& table, const QString& alias) {
    const EmptyRowTable* t = tableOf(table);
    if (!t) return QStringLiteral("1 = 0");
    const QString prefix = alias.isEmpty() ? QString() : alias + u'.';
    QStringList tests;
    for (const Column& c : t->columns) {
        const QString column = prefix + c.name;
        switch (c.kind) {
        case Kind::Value: tests << column + QStringLiteral(" is null"); break;
        // char_length, not a comparison with '': it reads a text blob too.
        case Kind::Text: tests << QStringLiteral("coalesce(char_length(trim(%1)), 0) = 0").arg(column); break;
        case Kind::Flag: tests << QStringLiteral("coalesce(trim(%1), '') in ('', 'F')").arg(column); break;
        }
    }
    return u'(' + tests.join(QStringLiteral(" and ")) + u')';
}

QStringList emptySectionRowColumns(const QString& table) {
    QStringList names;
    if (const EmptyRowTable* t = tableOf(table))
        for (const Column& c : t->columns) names << c.name;
    return names;
}
