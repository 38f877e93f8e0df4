/*
 * Holds the data behind a PPP editor: one MOV master dataset, six section datasets keyed by the
 * master's code, and read-only lookups, all bound to one transaction this class owns. The
 * constructor only sets statements and wires callbacks, so open() must run before any dataset or
 * statement is used, and close() rolls back whatever is uncommitted. The master's callbacks keep
 * currentCode_ in step and re-read the sections whenever it changes; saving commits retaining,
 * then drops emptied section rows. Section dialogs go through beginSectionCommand, writeSectionRow
 * and endSectionCommand, and writeSectionRow undoes a new placement's side effects together under
 * a savepoint.
 */
#include "ppp/ppp_editor_data.h"

#include "data/column_captions.h"
#include "data/empty_section_rows.h"
#include "data/esocial_data.h"

#include "data/fb/statement.h"
#include "data/key_violation_messages.h"
#include "data/ppp_periods.h"
#include "data/prompts.h"
#include "data/sDM.h"

#include <stdexcept>

namespace {

// %1 is the open placement's start and %2 the day before the new one, both formatted dd/MM/yyyy in
// followNewPlacement; \r breaks the line in the prompt.
const QString kEncerrarPeriodoAnterior = QStringLiteral(
    "O período anterior, iniciado em %1, ainda está em aberto.\rDeseja encerrá-lo em %2, o dia anterior ao início "
    "do novo período?");

// The columns the insert statement writes after CODIGO; adding a name here adds both the column
// and its :NAME parameter to the insert.
const QStringList kMovColumns{
    "COD_EMPRESA", "DT_EMISSAO", "RESPONSAVEL", "STATUS", "NOME", "NTI", "DT_ADM", "DT_NASCIMENTO",
    "DT_DEMISSAO", "SEXO", "ENDERECO", "BAIRRO", "CIDADE", "CEP", "ESTADO", "NUM_CARTEIRA",
    "SER_CARTEIRA", "EST_CARTEIRA", "SETOR_ATUAL", "COD_FUNC_FO", "BR_PDH", "REG_REVEZAMENTO", "OBS",
    "RESPONSAVEL_NIT", "CPF", "MATRICULA", "RESPONSAVEL_CPF"};

}  // namespace

DatasetStatements movStatements() {
    // The code is sent on insert: it was reserved from GEN_MOV_ID when the
    // include started, and the sections were attached to it meanwhile.
    const QStringList columns = QStringList{"CODIGO"} + kMovColumns;
    QStringList params;
    // Each column gets a parameter of the same name in the same order, e.g. CODIGO, COD_EMPRESA
    // gives "(CODIGO, COD_EMPRESA) values (:CODIGO, :COD_EMPRESA)".
    for (const QString& c : columns) params << u':' + c;
    DatasetStatements s;
    s.select = QStringLiteral("select * from MOV order by CODIGO");
    s.insert = QStringLiteral("insert into MOV\n  (%1)\nvalues\n  (%2)")
                   .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    // Only what was changed here is written: the payroll's synchronisation,
    // or another workstation, may have written the PPP's other columns
    // since it was read.
    s.updateTable = QStringLiteral("MOV");
    // The delete binds the code as it was read (OLD_), while refresh binds the current one.
    s.remove = QStringLiteral("delete from MOV\nwhere\n  CODIGO = :OLD_CODIGO");
    s.refresh = QStringLiteral("select * from MOV where CODIGO = :CODIGO");
    return s;
}

// No transaction exists yet, so nothing is opened here; the master is wired before the sections,
// whose callbacks read currentCode_ that the master's callbacks set.
PppEditorData::PppEditorData(TfrmDM& dm) : dm_(dm) {
    const struct {
        Dataset* d;
        const char* select;
    } readOnly[] = {
        {&ibqFuncao, "select * from FUNCAO order by CODIGO"},
        {&ibqSetor, "select * from SETOR order by CODIGO"},
        {&ibqResponsavel, "select * from responsavel order by CODIGO"},
        {&ibqMedico, "select * from medico order by CODIGO"},
        {&ibqEmpresa, "select * from EMPRESA order by codigo"},
        {&ibqAtividade, "select m.DT_FINAL, M.DT_INICIAL, coalesce(m.ATIVIDADE, f.REQUISITOS_ATIVIDADE) as "
                        "REQUISITOS_ATIVIDADE\nfrom MOV_DESC m\n"
                        "left outer join funcao f on f.codigo = m.cod_funcao\nwhere m.cod_mov = :codigo\n"
                        "order by m.dt_inicial, m.codigo"},
    };
    // Lookups only get a select, so they are never written through; the literals are plain ASCII,
    // hence the Latin-1 conversion.
    for (const auto& r : readOnly) r.d->setStatements({QString::fromLatin1(r.select)});
    ibdMov.setStatements(movStatements());
    for (Section s : kSections) section(s).setStatements(sectionStatements(sectionTable(s)));
    wireMaster();
    for (Section s : kSections) wireSection(s);
}

PppEditorData::~PppEditorData() {
    // An exception leaving a destructor would terminate the program, so a failing rollback inside
    // close() is swallowed.
    try {
        close();
    } catch (...) {
        // Closing only discards; nothing is left to report.
    }
}

Prompts& PppEditorData::prompts() { return dm_.prompts(); }

Dataset& PppEditorData::section(Section s) {
    switch (s) {
    case Section::Cat: return ibdMovCat;
    case Section::Desc: return ibdMovDesc;
    case Section::Exposicao: return ibdMovExposicao;
    case Section::Responsavel: return ibdMovResponsavel;
    case Section::Exame: return ibdMovExame;
    case Section::Medico: return ibdMovMedico;
    }
    // Reached only for a value outside the enum's listed members, e.g. one made by casting an
    // integer.
    throw std::logic_error("unknown section");
}

void PppEditorData::open() {
    // Closing first rolls back any transaction left from an earlier open, so a reopen never
    // carries uncommitted rows.
    close();
    transaction_ = std::make_unique<fb::Transaction>(dm_.IBDatabase1());
    transaction_->start();
    for (Dataset* d : {&ibdMov, &ibdMovCat, &ibdMovDesc, &ibdMovExposicao, &ibdMovResponsavel, &ibdMovExame,
                       &ibdMovMedico, &ibqFuncao, &ibqSetor, &ibqResponsavel, &ibqMedico, &ibqEmpresa,
                       &ibqAtividade})
        d->setTransaction(transaction_.get());
    ibdMov.open();
    // The master opens first because the sections take their code from its current row; with no
    // MOV rows the code is 0.
    currentCode_ = ibdMov.row() >= 0 ? ibdMov.value("CODIGO").toInt() : 0;
    for (Section s : kSections) {
        section(s).setParameter("codigo", currentCode_);
        section(s).open();
    }
    for (Dataset* d : {&ibqFuncao, &ibqSetor, &ibqResponsavel, &ibqMedico, &ibqEmpresa}) d->open();
    ibqAtividade.setParameter("codigo", currentCode_);
    ibqAtividade.open();
}

void PppEditorData::close() {
    // Datasets close in the reverse of the opening order, details and lookups before the master.
    for (Dataset* d : {&ibqAtividade, &ibqEmpresa, &ibqMedico, &ibqResponsavel, &ibqSetor, &ibqFuncao,
                       &ibdMovMedico, &ibdMovExame, &ibdMovResponsavel, &ibdMovExposicao, &ibdMovDesc,
                       &ibdMovCat, &ibdMov})
        d->close();
    // transaction_ is null before the first open() and after close(), which the scrolled handler
    // relies on to ignore scrolling then.
    if (transaction_ && transaction_->isActive()) transaction_->rollback();
    transaction_.reset();
}

void PppEditorData::reopenSections() {
    for (Section s : kSections) {
        Dataset& d = section(s);
        // A pending section edit is dropped before the re-read, since it belongs to the previous
        // code.
        if (d.isEditing()) d.cancel();
        d.setParameter("codigo", currentCode_);
        // The parameter is set even on a closed dataset so that a later open() uses the new code.
        if (d.isOpen()) d.refresh();
    }
    ibqAtividade.setParameter("codigo", currentCode_);
    if (ibqAtividade.isOpen()) ibqAtividade.refresh();
}

int PppEditorData::reserveCode() {
    // gen_id advances GEN_MOV_ID by one and returns the new value; Firebird generators are not
    // undone by a rollback, so a cancelled include leaves its number unused.
    fb::Statement q(*transaction_, QStringLiteral("select gen_id(GEN_MOV_ID,1) as cod from rdb$database"));
    q.execute();
    q.fetch();
    // The unquoted alias "cod" comes back upper-cased, hence "COD".
    const int code = q.value("COD").toInt();
    q.closeCursor();
    return code;
}

void PppEditorData::wireMaster() {
    // Sections follow the PPP code the editor keeps, not the code column,
    // which the navigator briefly fills with a predicted code of its own.
    QObject::connect(&ibdMov, &Dataset::scrolled, &ibdMov, [this] {
        // While editing the code is the editor's own, and with no transaction there is nothing to
        // re-read.
        if (ibdMov.isEditing() || !transaction_) return;
        const int code = ibdMov.row() >= 0 ? ibdMov.value("CODIGO").toInt() : 0;
        // ibdMovDesc being open stands for the sections having been opened under the current code;
        // re-reading them again would be wasted.
        if (code == currentCode_ && ibdMovDesc.isOpen()) return;
        currentCode_ = code;
        reopenSections();
    });

    ibdMov.onNewRecord = [this](Dataset& d) {
        // Refreshed so that a company registered since open() supplies the defaults; only its
        // first row is used.
        ibqEmpresa.refresh();
        if (ibqEmpresa.row() >= 0) {
            ibqEmpresa.first();
            d.setValue("COD_EMPRESA", ibqEmpresa.value("CODIGO"));
            d.setValue("RESPONSAVEL", ibqEmpresa.value("TRABALHO_COORDENADOR"));
            d.setValue("RESPONSAVEL_NIT", ibqEmpresa.value("NIT_COORDENADOR"));
            // Most workers live, and got their work card, where the company
            // is; where it has no state the worker's start empty.
            const QString estado = ibqEmpresa.text("ESTADO").trimmed();
            if (!estado.isEmpty()) {
                d.setValue("ESTADO", estado);
                d.setValue("EST_CARTEIRA", estado);
            }
            d.setValue("RESPONSAVEL_CPF", ibqEmpresa.value("CPF_REPRESENTANTE"));
        }
        d.setValue("STATUS", QStringLiteral("L"));
        // The code is reserved at the moment the row is created, and the sections are re-read
        // under it so that rows added during the include attach to it through their beforePost.
        currentCode_ = reserveCode();
        d.setValue("CODIGO", currentCode_);
        reopenSections();
    };

    ibdMov.afterEdit = [this](Dataset& d) {
        currentCode_ = d.value("CODIGO").toInt();
        // Status "B" is finalised: the edit is cancelled at once, which also runs afterCancel's
        // rollback and re-read.
        if (d.value("STATUS").toString().trimmed() == QLatin1String("B")) {
            d.cancel();
            prompts().message(MessageKind::Error,
                              QStringLiteral("Não é possível editar este PPP. O PPP está finalizado."));
        }
    };

    ibdMov.beforePost = [this](Dataset& d) {
        // On insert the reserved code overwrites whatever the navigator left in CODIGO.
        if (d.state() == Dataset::State::Insert) d.setValue("CODIGO", currentCode_);
        // At least one function row (item 13.5) is required; the throw aborts the post.
        if (ibdMovDesc.isEmpty()) {
            prompts().message(MessageKind::Error,
                              QStringLiteral("É obrigatório o preenchimento do campo: 13.5-Função, que está nesta tela."));
            throw std::runtime_error("Erro ao gravar o registro");
        }
        // Only an altered PPP can collide with another user's changes; an inserted one has no
        // stored row yet.
        if (d.state() == Dataset::State::Edit) refuseChangesMadeElsewhere(d);
    };

    ibdMov.afterPost = [this](Dataset&) {
        // The first commit makes the PPP and its section rows durable, so a failing cleanup below
        // can roll back only its own deletes.
        transaction_->commitRetaining();
        try {
            removeEmptyRows();
            transaction_->commitRetaining();
        } catch (const std::exception& e) {
            transaction_->rollbackRetaining();
            prompts().message(MessageKind::Warning,
                              QStringLiteral("O PPP foi gravado, mas as linhas vazias das seções não foram "
                                             "retiradas (elas não são impressas nem verificadas):\r") +
                                  QString::fromUtf8(e.what()));
        }
        reopenSections();
        if (afterSave) afterSave();
    };

    // Rolling back retaining discards the section rows written during the edit along with the
    // master's changes; the code is taken from the row the cursor lands on.
    ibdMov.afterCancel = [this](Dataset& d) {
        transaction_->rollbackRetaining();
        currentCode_ = d.row() >= 0 ? d.value("CODIGO").toInt() : 0;
        reopenSections();
    };

    ibdMov.afterDelete = [this](Dataset& d) {
        // Committed at once so the deletion does not wait for the next save.
        transaction_->commitRetaining();
        currentCode_ = d.row() >= 0 ? d.value("CODIGO").toInt() : 0;
        reopenSections();
    };

    ibdMov.onPostError = [this](Dataset&, const std::exception& e) { MostraErro(e, "post", prompts()); };
    ibdMov.onDeleteError = [this](Dataset&, const std::exception& e) { MostraErro(e, "delete", prompts()); };
}

void PppEditorData::refuseChangesMadeElsewhere(Dataset& d) {
    const QStringList changed = d.changedFields();
    // Nothing changed means nothing to compare, and no lock is taken.
    if (changed.isEmpty()) return;
    // Locked until the save commits, so nobody writes between this look and the save.
    fb::Statement stored(*transaction_, QStringLiteral("select * from MOV where CODIGO = :CODIGO with lock"));
    // The old code is used so the row is found as it was read.
    stored.setParameter("CODIGO", d.oldValue("CODIGO"));
    stored.execute();
    if (!stored.fetch())
        throw std::runtime_error(kPppExcluidoPorOutro.toStdString());
    QVariantMap now;
    // Stored values keyed by column name, looked up below by the changed field's name.
    for (int i = 0; i < stored.columnCount(); ++i) now.insert(stored.column(i).name, stored.value(i));
    stored.closeCursor();

    // A field both changed here and, differently, there: neither is written
    // over the other without the user knowing.
    QStringList conflicts;
    const auto same = [](const QVariant& a, const QVariant& b) {
        // A null equals a blank or all-space text, e.g. null and "  " are the same.
        if (a.isNull() || b.isNull()) return a.isNull() == b.isNull() || a.toString().trimmed() == b.toString().trimmed();
        if (a.typeId() == QMetaType::QDate || b.typeId() == QMetaType::QDate) return a.toDate() == b.toDate();
        // Text is compared trimmed, so padded CHAR values such as "AB  " and "AB" match.
        return a.toString().trimmed() == b.toString().trimmed();
    };
    const auto shown = [](const QVariant& v) {
        if (v.isNull() || v.toString().trimmed().isEmpty()) return QStringLiteral("em branco");
        if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return u'"' + v.toString().trimmed() + u'"';
    };
    for (const QString& field : changed) {
        const QVariant there = now.value(field);
        // No conflict when the stored value is still what was read (nobody else changed it) or
        // already equals what was typed; e.g. read "A", typed "B", stored now "C" is a conflict.
        if (same(there, d.oldValue(field)) || same(there, d.value(field))) continue;
        // Falls back to the column name when it has no caption.
        const QString caption = columnCaption(field).isEmpty() ? field : columnCaption(field);
        conflicts << QStringLiteral("- %1: %2 (o seu: %3)").arg(caption, shown(there), shown(d.value(field)));
    }
    if (conflicts.isEmpty()) return;
    // The dataset takes the stored row as its base before the throw aborts the post, which is what
    // the message's "save again to keep yours, or cancel to keep theirs" relies on.
    d.rebase(now);
    throw std::runtime_error(kPppAlteradoPorOutro.arg(conflicts.join(u'\n')).toStdString());
}

void PppEditorData::wireSection(Section s) {
    Dataset& d = section(s);
    d.onNewRecord = [this, s](Dataset& row) {
        const SectionTable& t = sectionTable(s);
        // A period row with more than one row in the section starts at the suggestion
        // beginSectionCommand computed (null when it had none); otherwise at the admission date,
        // or today when the PPP has none.
        if (t.hasPeriod) {
            QVariant start;
            if (row.recordCount() > 1)
                start = suggestedStart_.isValid() ? QVariant(suggestedStart_) : QVariant();
            else
                start = ibdMov.value("DT_ADM").isNull() ? QVariant(QDate::currentDate()) : ibdMov.value("DT_ADM");
            row.setValue("DT_INICIAL", start);
        } else if (s == Section::Cat) {
            row.setValue("DT_EMISSAO", QDate::currentDate());
        } else if (s == Section::Exame) {
            row.setValue("DATA", QDate::currentDate());
            // Every exam flag starts as "F".
            for (const QString& flag : kExamFlags) row.setValue(flag, QStringLiteral("F"));
        }
    };
    // Section rows always take the editor's code, which during an include is the reserved one.
    d.beforePost = [this](Dataset& row) { row.setValue("COD_MOV", currentCode_); };
    d.onPostError = [this](Dataset&, const std::exception& e) { MostraErro(e, "post", prompts()); };
    d.onDeleteError = [this](Dataset&, const std::exception& e) { MostraErro(e, "delete", prompts()); };
}

void PppEditorData::removeEmptyRows() {
    // A row left with nothing in it (a reused empty row given up, every
    // field of a row cleared) goes when the PPP is saved.
    for (Section s : kSections) {
        const QString table = sectionTable(s).table;
        // Tables with no empty-row column list are skipped.
        if (emptySectionRowColumns(table).isEmpty()) continue;
        fb::Statement remove(*transaction_, QStringLiteral("delete from %1 where cod_mov = :COD_MOV and %2")
                                                .arg(table, emptySectionRowSql(table)));
        // Run from afterPost between two commits, so only this PPP's rows go.
        remove.setParameter("COD_MOV", currentCode_);
        remove.execute();
    }
}

PppEditorData::NameEntry PppEditorData::enterWorkerName() {
    const auto refuse = [this](NameEntry why, const QString& message) {
        prompts().message(MessageKind::Information, message);
        // Cancelling goes through afterCancel, which already rolls back; otherwise the rollback is
        // done here.
        if (ibdMov.isEditing()) ibdMov.cancel();  // its afterCancel rolls back
        else transaction_->rollbackRetaining();
        return why;
    };
    // Functions are checked before sectors, so with neither only the function message is shown.
    if (ibqFuncao.isEmpty())
        return refuse(NameEntry::NoFunctions,
                      QStringLiteral("Não existe Função cadastrada.\rÉ aconselhável que primeiro cadastre uma "
                                     "Função,\rpois o campo Função é obrigatório."));
    if (ibqSetor.isEmpty())
        return refuse(NameEntry::NoSectors,
                      QStringLiteral("Não existe Setor cadastrado.\rÉ aconselhável que primeiro cadastre um "
                                     "Setor,\rpois o campo Setor tem que ser informado."));
    // During an include the reserved code is written back into CODIGO; otherwise the editor
    // follows the current row.
    if (ibdMov.state() == Dataset::State::Insert)
        ibdMov.setValue("CODIGO", currentCode_);
    else if (ibdMov.row() >= 0)
        currentCode_ = ibdMov.value("CODIGO").toInt();
    return NameEntry::Ok;
}

bool PppEditorData::isBlankRow(Section s, const Dataset& d) const {
    return isBlankSectionRow(s, [&d](const QString& field) { return d.value(field); });
}

bool PppEditorData::PrimeiroRegistroEmBranco(Dataset& d) {
    Section s = Section::Desc;
    // The section is found by identity; a dataset that is no section is treated as Desc.
    for (Section candidate : kSections)
        if (&section(candidate) == &d) s = candidate;
    // Checked before last(): when the section has one row, the current row is that row.
    const bool blank = d.row() >= 0 && isBlankRow(s, d);
    if (d.isEmpty()) return false;
    d.last();
    // Only a lone blank row is reused; with two rows, even blank ones, false is returned and
    // nothing is put into edit.
    if (d.recordCount() == 1 && blank) {
        d.edit();
        // Filled as a new row: an end date a closing once wrote into the
        // empty row ends no period of the new one.
        if (sectionTable(s).hasPeriod) d.setValue("DT_FINAL", QVariant());
        return true;
    }
    return false;
}

bool PppEditorData::holdsNothing(Section s) {
    const Dataset& d = section(s);
    // An empty section holds nothing, so it returns true.
    for (int row = 0; row < d.recordCount(); ++row)
        if (!isBlankSectionRow(s, [&d, row](const QString& field) { return d.valueAt(row, field); })) return false;
    return true;
}

QDate PppEditorData::UltimaDataRegistro(Dataset& d, const QString& column) {
    if (!d.isEmpty()) {
        // Moves the cursor to the last row; e.g. last DT_FINAL 31/03/2020 gives 01/04/2020, while
        // a null date (an open period) gives today.
        d.last();
        const QDate last = d.value(column).toDate();
        if (last.isValid()) return last.addDays(1);
    }
    return QDate::currentDate();
}

void PppEditorData::PreenchePeriodoFinal(const QString& table, const QDate& dismissal) {
    // The name is matched lower-cased, so case does not matter; this throw happens outside the try
    // and reaches the caller.
    if (std::find(std::begin(kPeriodTables), std::end(kPeriodTables), table.toLower()) == std::end(kPeriodTables))
        throw std::invalid_argument("not a period table");
    try {
        // A failed closing is reported and swallowed, so fillOpenPeriods goes on with the other
        // tables.
        OpenPeriodClosing(*transaction_).close(table, currentCode_, dismissal);
    } catch (const std::exception&) {
        prompts().message(MessageKind::Error, QStringLiteral("Não foi possível preencher o período final"));
    }
}

void PppEditorData::fillOpenPeriods(const QDate& dismissal) {
    for (const QString& table : kPeriodTables) PreenchePeriodoFinal(table, dismissal);
    // Re-read so the end dates written through the transaction appear in the four period sections.
    for (Section s : {Section::Desc, Section::Exposicao, Section::Medico, Section::Responsavel}) section(s).refresh();
    ibqAtividade.refresh();  // item 14 shows the periods' end dates too
}

bool PppEditorData::beginSectionCommand(Section s, Operation op, bool fromKeyboard) {
    // Outside master edit, a keyboard shortcut is refused silently while a button press is told
    // why.
    if (!ibdMov.isEditing()) {
        if (!fromKeyboard)
            prompts().message(MessageKind::Information, QStringLiteral("O cadastro não está no modo de edição"));
        return false;
    }
    // Cleared each time so an earlier command's suggestion never reaches this one's new row.
    suggestedStart_ = QDate();
    operation_ = op;
    Dataset& d = section(s);
    switch (op) {
    case Operation::Alter:
        if (d.isEmpty()) return false;
        d.edit();
        return true;
    case Operation::Delete:
        // Nothing is prepared for a delete; the row is removed in endSectionCommand once
        // confirmed.
        return true;
    case Operation::Include:
        break;
    }
    switch (s) {
    case Section::Desc:
        // Function periods never reuse the blank row; the new one is suggested to start the day
        // after the last one ended.
        suggestedStart_ = UltimaDataRegistro(d, "DT_FINAL");
        break;
    case Section::Exposicao:
    case Section::Medico:
        if (PrimeiroRegistroEmBranco(d)) {
            // The reused blank exposure or doctor row restarts today.
            d.setValue("DT_INICIAL", QDate::currentDate());
            return true;
        }
        suggestedStart_ = UltimaDataRegistro(d, "DT_FINAL");
        break;
    case Section::Responsavel:
        if (PrimeiroRegistroEmBranco(d)) return true;
        suggestedStart_ = UltimaDataRegistro(d, "DT_FINAL");
        break;
    case Section::Cat:
    case Section::Exame:
        if (PrimeiroRegistroEmBranco(d)) return true;
        break;
    }
    // The suggestion is set before append so the section's onNewRecord can use it.
    d.append();
    return true;
}

void PppEditorData::endSectionCommand(Section s, Operation op, bool confirmed) {
    Dataset& d = section(s);
    // Drops a row the dialog left in edit; a written row is no longer editing.
    if (d.isEditing()) d.cancel();
    // Deletes only a confirmed command on an existing row.
    if (op == Operation::Delete && confirmed && d.row() >= 0) d.remove();
    d.refresh();
    // Item 14 reads MOV_DESC, so it follows the function section.
    if (s == Section::Desc) ibqAtividade.refresh();
}

void PppEditorData::copyFunctionExposures(int codFuncao, const QVariant& dtInicial, const QVariant& dtFinal) {
    // Read through the data module's transaction, not the editor's.
    fb::Statement read(dm_.IBTransaction1(),
                       QStringLiteral("select * from FUNCAO_EXPOSICAO\nwhere cod_funcao = :cod"));
    read.setParameter("cod", codFuncao);
    read.execute();
    const QStringList& copied = esocial::defaultExposureColumns();
    std::vector<QVariantList> exposures;
    while (read.fetch()) {
        QVariantList values;
        for (const QString& c : copied) values << read.value(c);
        exposures.push_back(values);
    }
    // All exposures are read first, so the question is not asked for a function with none.
    if (exposures.empty()) return;
    if (!prompts().question(QStringLiteral("Deseja cadastrar automaticamente as exposições existentes \r\nnesta "
                                           "função neste PPP?")))
        return;
    Dataset& d = ibdMovExposicao;
    try {
        for (const QVariantList& values : exposures) {
            // The first copy may fill the section's lone blank row; the rest append.
            if (!PrimeiroRegistroEmBranco(d)) d.append();
            d.setValue("COD_MOV", currentCode_);
            d.setValue("DT_INICIAL", dtInicial);
            d.setValue("DT_FINAL", dtFinal);
            // Values were stored in the order of the copied columns, so index i matches column i.
            for (int i = 0; i < copied.size(); ++i) d.setValue(copied[i], values[i]);
            d.post();
        }
    } catch (const std::exception&) {
        if (d.isEditing()) d.cancel();
        prompts().message(MessageKind::Error,
                          QStringLiteral("Não foi possível copiar as exposições da função; o período não foi gravado."));
        // Rethrown so writeSectionRow rolls its savepoint back and the period is not written
        // either.
        throw;
    }
    d.refresh();
}

void PppEditorData::followNewPlacement(const QDate& start, const QDate& end, const QVariant& setor) {
    // A period that has ended already is history, not where the worker is.
    if (!start.isValid() || end.isValid()) return;
    // e.g. a placement starting 10/05/2021 closes the previous one on 09/05/2021.
    const QDate dayBefore = start.addDays(-1);
    fb::Statement open(*transaction_, QStringLiteral("select first 1 CODIGO, DT_INICIAL from MOV_DESC "
                                                     "where COD_MOV = :MOV and DT_FINAL is null and DT_INICIAL < :INICIO "
                                                     "order by DT_INICIAL desc, CODIGO desc"));
    open.setParameter("MOV", currentCode_);
    open.setParameter("INICIO", start);
    open.execute();
    if (open.fetch()) {
        const QVariant previous = open.value("CODIGO");
        const QDate previousStart = open.value("DT_INICIAL").toDate();
        // The cursor is closed before the question is shown.
        open.closeCursor();
        if (prompts().question(kEncerrarPeriodoAnterior.arg(previousStart.toString(QStringLiteral("dd/MM/yyyy")),
                                                            dayBefore.toString(QStringLiteral("dd/MM/yyyy"))))) {
            fb::Statement close(*transaction_,
                                QStringLiteral("update MOV_DESC set DT_FINAL = :DT_FINAL where CODIGO = :CODIGO"));
            close.setParameter("DT_FINAL", dayBefore);
            close.setParameter("CODIGO", previous);
            close.execute();
        }
    } else {
        open.closeCursor();
    }
    // The current sector is the latest placement's.
    fb::Statement later(*transaction_, QStringLiteral("select count(*) as n from MOV_DESC "
                                                      "where COD_MOV = :MOV and DT_INICIAL > :INICIO"));
    later.setParameter("MOV", currentCode_);
    later.setParameter("INICIO", start);
    later.execute();
    later.fetch();
    // No placement starts after this one, so it is the latest.
    const bool latest = later.value("N").toInt() == 0;
    later.closeCursor();
    // Set only while the master is in edit and only when the sector differs, so an unchanged
    // sector leaves the field untouched.
    if (latest && !setor.isNull() && ibdMov.isEditing() && ibdMov.value("SETOR_ATUAL") != setor)
        ibdMov.setValue("SETOR_ATUAL", setor);
}

void PppEditorData::writeSectionRow(Section s) {
    Dataset& d = section(s);
    // Only a newly inserted function period brings exposures and may close the previous placement.
    const bool newPlacement = s == Section::Desc && d.state() == Dataset::State::Insert;
    // Everything from here to release() is undone together on failure.
    fb::Savepoint unit(*transaction_, QStringLiteral("LINHA_DA_SECAO"));
    try {
        if (!newPlacement) {
            d.post();
        } else {
            // Exposures are copied before the period is posted, using the dates and function as
            // typed.
            copyFunctionExposures(d.value("COD_FUNCAO").toInt(), d.value("DT_INICIAL"), d.value("DT_FINAL"));
            const QDate start = d.value("DT_INICIAL").toDate();
            const QDate end = d.value("DT_FINAL").toDate();
            const QVariant setor = d.value("COD_SETOR");
            // Dates and sector are read before the post so followNewPlacement works on what was
            // typed.
            d.post();
            followNewPlacement(start, end, setor);
        }
        unit.release();
    } catch (...) {
        unit.rollback();
        for (Section other : kSections) {
            Dataset& rows = section(other);
            // Other sections are re-read to show what the database holds after the rollback; this
            // section's row is left alone so it keeps what was typed.
            if (other != s && rows.isOpen() && !rows.isEditing()) rows.refresh();
        }
        throw;
    }
}
