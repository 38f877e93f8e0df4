/*
 * Declares the fields that each payroll table must have and turns the current record of a sector,
 * function or employee DBF table into plain structs. requireFields is meant to run first on a
 * whole table, so a field with the wrong type stops the step before any record is read.
 * readEmployee fills PayrollEmployee::values and stored in the order of kEmployeeColumns, and
 * PayrollEmployee::value finds a column by that same order. repeatedEmployeeCodes scans the whole
 * employee table and leaves it on its first record. codFuncFo and payrollCodeOf convert between an
 * integer code and the zero-filled text that COD_FUNC_FO holds.
 */
#include "payroll/import/payroll_rows.h"

#include "controls/cpf_cnpj.h"
#include "payroll/import/import_texts.h"

#include <algorithm>

namespace payroll {

const std::vector<RequiredField> kDadosFields = {{"CODIGO", FieldKind::Text}, {"ARQ_FUN", FieldKind::Text}};

const std::vector<RequiredField> kSecaoFields = {
    {"CODIGO_SEC", FieldKind::Number}, {"DESC_SEC", FieldKind::Text}, {"cont_SEC", FieldKind::Text}};

// CBO_FUNC is read as a Number so that readFunction can zero-fill it to six digits.
const std::vector<RequiredField> kFuncaoFields = {
    {"COD_FUNC", FieldKind::Number}, {"DESC_FUNC", FieldKind::Text}, {"CBO_FUNC", FieldKind::Number}};

// The order here is the index into PayrollEmployee::values and stored. DT_DEMISSAO is the only
// column not marked personal, and it is the only Date column that readEmployee treats specially.
const std::vector<EmployeeColumn> kEmployeeColumns = {
    {"NOME", "NOME_FUN", FieldKind::Text, "Nome", true},
    {"ENDERECO", "END_FUN", FieldKind::Text, "Endereço", true},
    {"BAIRRO", "BAIRRO_FUN", FieldKind::Text, "Bairro", true},
    {"CIDADE", "CIDADE_FUN", FieldKind::Text, "Cidade", true},
    {"CEP", "CEP_FUN", FieldKind::Text, "CEP", true},
    {"ESTADO", "ESTADO_FUN", FieldKind::Text, "UF", true},
    {"NUM_CARTEIRA", "CART_FUN", FieldKind::Text, "CTPS", true},
    {"SER_CARTEIRA", "SERIE_FUN", FieldKind::Text, "Série da CTPS", true},
    {"EST_CARTEIRA", "UF_CART_FU", FieldKind::Text, "UF da CTPS", true},
    {"NTI", "NO_PIS_FUN", FieldKind::Text, "NIT", true},
    {"DT_NASCIMENTO", "DT_NAS_FUN", FieldKind::Date, "Nascimento", true},
    {"DT_ADM", "DT_ADM_FUN", FieldKind::Date, "Admissão", true},
    {"DT_DEMISSAO", "DT_DEM_FUN", FieldKind::Date, "Demissão", false},
};

// The five fields that readEmployee reads directly, then the field behind each employee column
// with that column's kind, so requireFields checks those columns against the table too.
const std::vector<RequiredField> kFuncionaFields = [] {
    std::vector<RequiredField> fields = {{"CODIGO_FUN", FieldKind::Number}, {"SEXO_FUN", FieldKind::Number},
                                         {"SECAO_FUN", FieldKind::Number},  {"FUNCAO_FUN", FieldKind::Number},
                                         {"SITUAC_FUN", FieldKind::Text}};
    for (const EmployeeColumn& c : kEmployeeColumns) fields.push_back({c.field, c.kind});
    return fields;
}();

namespace {

// The xBase types each kind is read from. A number may be kept as digits in
// a text field; a binary number ("I", "B", "Y") or a memo is never read as
// digits or text by the table layer.
bool takes(FieldKind kind, char type) {
    // Text takes every type whose value reads as characters. Number takes 'C' because a code may
    // be stored as digits in a text field. Date takes only 'D'.
    switch (kind) {
    case FieldKind::Text: return type == 'C' || type == 'N' || type == 'F' || type == 'D' || type == 'L';
    case FieldKind::Number: return type == 'N' || type == 'F' || type == 'C';
    case FieldKind::Date: return type == 'D';
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

QString kindText(FieldKind kind) {
    switch (kind) {
    case FieldKind::Text: return QStringLiteral("texto");
    case FieldKind::Number: return QStringLiteral("número");
    case FieldKind::Date: return QStringLiteral("data");
    }
    return {};
}

// Names one type per kind for the message, even where takes() accepts more than one.
QString expectedTypes(FieldKind kind) {
    switch (kind) {
    case FieldKind::Text: return QStringLiteral("C");
    case FieldKind::Number: return QStringLiteral("N");
    case FieldKind::Date: return QStringLiteral("D");
    }
    return {};
}

// The xBase types a payroll table might hold, as the message names them.
QString typeText(char type) {
    switch (type) {
    case 'C': return QStringLiteral("C (texto)");
    case 'N': return QStringLiteral("N (numérico)");
    case 'F': return QStringLiteral("F (numérico)");
    case 'D': return QStringLiteral("D (data)");
    case 'L': return QStringLiteral("L (lógico)");
    case 'M': return QStringLiteral("M (memorando)");
    case 'I': return QStringLiteral("I (inteiro binário)");
    case 'B': return QStringLiteral("B (número binário)");
    case 'Y': return QStringLiteral("Y (moeda)");
    case 'T': return QStringLiteral("T (data e hora)");
    case '@': return QStringLiteral("@ (data e hora)");
    case 'V': return QStringLiteral("V (texto variável)");
    case 'G': return QStringLiteral("G (objeto)");
    // A type letter not listed above is shown as the bare letter.
    default: return QString(QChar::fromLatin1(type));
    }
}

}  // namespace

void requireFields(const DbfTable& table, const std::vector<RequiredField>& fields) {
    for (const RequiredField& required : fields) {
        const DbfField& field = table.fields().at(size_t(table.fieldIndex(QLatin1String(required.name))));
        if (!takes(required.kind, field.type))
            throw PayrollTableError(
                QStringLiteral("O campo %1 da tabela %2 é do tipo %3, que não pode ser lido como %4 (esperado o "
                               "tipo %5). Nada foi alterado.")
                    .arg(field.name, table.fileName(), typeText(field.type), kindText(required.kind),
                         expectedTypes(required.kind)));
        // A 'D' field passes takes() on its type alone. Its width is checked as well, because a
        // dBase date is the eight digits YYYYMMDD.
        if (required.kind == FieldKind::Date && field.width != 8)
            throw PayrollTableError(
                QStringLiteral("O campo %1 da tabela %2 é uma data com largura %3; uma data tem largura 8. Nada foi "
                               "alterado.")
                    .arg(field.name, table.fileName())
                    .arg(field.width));
    }
}

// A blank code gives nullopt, so the caller passes over the record instead of writing sector 0.
std::optional<PayrollSector> readSector(const DbfTable& secao) {
    if (secao.isBlank(QStringLiteral("CODIGO_SEC"))) return std::nullopt;
    PayrollSector sector;
    sector.codigo = secao.integer(QStringLiteral("CODIGO_SEC"));
    sector.nome = secao.text(QStringLiteral("DESC_SEC")).trimmed();
    // A blank description, or one made only of spaces, becomes the fixed "no name" text.
    if (sector.nome.isEmpty()) sector.nome = import_texts::kSetorSemNome;
    sector.cpfCnpj = documentText(secao.text(QStringLiteral("cont_SEC")));
    return sector;
}

std::optional<PayrollFunction> readFunction(const DbfTable& funcao) {
    if (funcao.isBlank(QStringLiteral("COD_FUNC"))) return std::nullopt;
    PayrollFunction function;
    function.codigo = funcao.integer(QStringLiteral("COD_FUNC"));
    function.nome = funcao.text(QStringLiteral("DESC_FUNC"));
    // The payroll keeps the CBO as a number: 4110 is the code 004110.
    if (!funcao.isBlank(QStringLiteral("CBO_FUNC")))
        function.cbo = QStringLiteral("%1").arg(funcao.integer(QStringLiteral("CBO_FUNC")), 6, 10, QLatin1Char('0'));
    return function;
}

// A linear search by column name. An unknown column gives a null QVariant, so date() returns an
// invalid date and text() an empty string.
QVariant PayrollEmployee::value(const char* column) const {
    for (size_t i = 0; i < kEmployeeColumns.size(); ++i)
        if (qstrcmp(kEmployeeColumns[i].column, column) == 0) return values.at(i);
    return {};
}

std::optional<SkipReason> employeeSkip(const DbfTable& funciona, bool incluirDemitidos) {
    // The dismissal test runs before the code test, so a dismissed record with no code is reported
    // as Demitido. Only the exact trimmed "D" counts as dismissed.
    if (!incluirDemitidos && funciona.text(QStringLiteral("SITUAC_FUN")).trimmed() == QLatin1String("D"))
        return SkipReason::Demitido;
    if (funciona.isBlank(QStringLiteral("CODIGO_FUN"))) return SkipReason::SemCodigo;
    return std::nullopt;
}

namespace {

// The dates a worker's record can hold: from 1900 to a year from today.
void requireSensibleDate(const QDate& date, const QString& label) {
    // A blank (invalid) date is allowed. Only a real date outside the range is refused.
    if (!date.isValid()) return;
    const QDate first(1900, 1, 1);
    // The upper limit moves with today's date. A run made at any date before 2098 refuses
    // 01/01/2099.
    const QDate last = QDate::currentDate().addYears(1);
    if (date >= first && date <= last) return;
    throw PayrollTableError(QStringLiteral("A data de %1 %2 não é possível (aceitas de %3 a %4); o registro não foi "
                                           "usado.")
                                .arg(label, date.toString(QStringLiteral("dd/MM/yyyy")),
                                     first.toString(QStringLiteral("dd/MM/yyyy")),
                                     last.toString(QStringLiteral("dd/MM/yyyy"))));
}

}  // namespace

PayrollEmployee readEmployee(const DbfTable& funciona) {
    PayrollEmployee e;
    e.codigo = funciona.integer(QStringLiteral("CODIGO_FUN"));
    e.demitido = funciona.text(QStringLiteral("SITUAC_FUN")).trimmed() == QLatin1String("D");
    // Any value other than 1, blank included, becomes "F". sexoInformado is what tells a blank
    // apart from a real value.
    e.sexo = funciona.integer(QStringLiteral("SEXO_FUN")) == 1 ? QStringLiteral("M") : QStringLiteral("F");
    e.sexoInformado = !funciona.isBlank(QStringLiteral("SEXO_FUN"));
    e.secao = funciona.integer(QStringLiteral("SECAO_FUN"));
    e.funcao = funciona.integer(QStringLiteral("FUNCAO_FUN"));
    e.values.reserve(kEmployeeColumns.size());
    e.stored.reserve(kEmployeeColumns.size());
    for (const EmployeeColumn& c : kEmployeeColumns) {
        const QString field = QLatin1String(c.field);
        if (c.kind == FieldKind::Date) {
            QDate date = funciona.date(field);
            // An active worker's DT_DEM_FUN goes to fimPrevisto and is stored as a null date.
            // Because the date is then invalid, requireSensibleDate below lets it through, so
            // fimPrevisto itself is not range-checked.
            if (qstrcmp(c.column, "DT_DEMISSAO") == 0 && !e.demitido) {
                e.fimPrevisto = date;
                date = QDate();
            }
            // The label is lowered to fit inside the message: "Admissão" gives "A data de admissão
            // 01/01/2099 não é possível…".
            requireSensibleDate(date, QString::fromUtf8(c.label).toLower());
            e.values.push_back(date.isValid() ? QVariant(date) : QVariant());
            // A date has no stored bytes. An empty entry keeps stored aligned by index with values
            // and kEmployeeColumns.
            e.stored.push_back({});
        } else {
            e.values.push_back(funciona.text(field));
            e.stored.push_back(funciona.storedBytes(field));
        }
    }
    e.identity = workerIdentity(funciona);
    return e;
}

QString missingForNewPpp(const PayrollEmployee& employee) {
    // The name is checked before the admission, so a record lacking both reports only the missing
    // name.
    if (employee.text("NOME").trimmed().isEmpty()) return QStringLiteral("sem nome na folha");
    if (!employee.date("DT_ADM").isValid()) return QStringLiteral("sem data de admissão na folha");
    return {};
}

std::map<int, QStringList> repeatedEmployeeCodes(DbfTable& funciona) {
    std::map<int, QStringList> byCode;
    for (funciona.first(); !funciona.eof(); funciona.next()) {
        // A deleted or code-less record cannot collide with another, because the import never
        // writes it.
        if (funciona.isDeleted() || funciona.isBlank(QStringLiteral("CODIGO_FUN"))) continue;
        int code = 0;
        try {
            code = funciona.integer(QStringLiteral("CODIGO_FUN"));
        } catch (const PayrollTableError&) {
            // A code that does not read is left out here, so it can never pair with another
            // record.
            continue;  // refused on its own when it is read
        }
        // Records are grouped by the integer value of the code, so "000010" and "10" land under
        // the same key 10.
        byCode[code] << QStringLiteral("registro %1: %2")
                            .arg(funciona.recNo())
                            .arg(funciona.text(QStringLiteral("NOME_FUN")).trimmed());
    }
    // Rewinds the table, because the caller reads it again from the start after this scan.
    funciona.first();
    // A code found on only one record is no repetition and is dropped.
    std::erase_if(byCode, [](const auto& entry) { return entry.second.size() < 2; });
    return byCode;
}

QString repeatedCodeText(int code, const QStringList& records) {
    // The map only ever holds two or more records. Two are joined as "a e b", and three as "a, b e
    // c".
    const QString listed = records.size() == 2
                               ? records.join(QStringLiteral(" e "))
                               : records.mid(0, records.size() - 1).join(QStringLiteral(", ")) +
                                     QStringLiteral(" e ") + records.last();
    return QStringLiteral("O código %1 aparece em mais de um registro da folha (%2); nenhum deles foi gravado.")
        .arg(code)
        .arg(listed);
}

QString codePageNotice(const DbfTable& table) {
    const DbfCodePage& page = table.codePage();
    // Gives a notice when the code page was guessed and the text was translated, or when the guess
    // could not decide. A code page named in the header, or text read as stored, gives no notice.
    if (page.guessed() && page.translates())
        return QStringLiteral("%1: o cabeçalho não informa o código de página; o texto foi lido como %2.")
            .arg(table.fileName(), page.description());
    if (page.undecided())
        return QStringLiteral("%1: o cabeçalho não informa o código de página e o texto não permite saber qual é; "
                              "foi lido como %2. Confira os nomes acentuados.")
            .arg(table.fileName(), page.description());
    return {};
}

QString codFuncFo(int codigo, int width) {
    const QString digits = QString::number(codigo);
    // A negative code, or one with more digits than the width, is refused. With width 5, code 7
    // gives "00007" and code 123456 throws.
    if (codigo < 0 || digits.size() > width)
        throw PayrollTableError(
            QStringLiteral("O código %1 não cabe nos %2 dígitos do código do funcionário no PPP; o registro não foi "
                           "gravado, para não ser confundido com outro funcionário.")
                .arg(codigo)
                .arg(width));
    return digits.rightJustified(width, QLatin1Char('0'));
}

std::optional<int> payrollCodeOf(const QVariant& codFuncFo) {
    if (codFuncFo.isNull()) return std::nullopt;
    const QString text = codFuncFo.toString().trimmed();
    // Only ASCII digits are accepted after trimming. " 7" gives 7, while "7A", "-7" and a blank
    // give nullopt.
    if (text.isEmpty() || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }))
        return std::nullopt;
    bool ok = false;
    const int code = text.toInt(&ok);
    // toInt fails on a digit string too large for an int, such as "99999999999", which also gives
    // nullopt.
    return ok ? std::optional<int>(code) : std::nullopt;
}

}  // namespace payroll
