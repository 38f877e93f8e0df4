#include "ppp/ppp_editor_data.h"

#include "data/esocial_data.h"

#include "data/fb/statement.h"
#include "data/key_violation_messages.h"
#include "data/ppp_periods.h"
#include "data/prompts.h"
#include "data/sDM.h"

#include <stdexcept>

namespace {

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
    QStringList params, assignments;
    for (const QString& c : columns) params << u':' + c;
    for (const QString& c : kMovColumns) assignments << QStringLiteral("  %1 = :%1").arg(c);
    DatasetStatements s;
    s.select = QStringLiteral("select * from MOV order by CODIGO");
    s.insert = QStringLiteral("insert into MOV\n  (%1)\nvalues\n  (%2)")
                   .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    s.update = QStringLiteral("update MOV\nset\n%1\nwhere\n  CODIGO = :OLD_CODIGO").arg(assignments.join(",\n"));
    s.remove = QStringLiteral("delete from MOV\nwhere\n  CODIGO = :OLD_CODIGO");
    s.refresh = QStringLiteral("select * from MOV where CODIGO = :CODIGO");
    return s;
}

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
        {&ibqAtividade, "select m.DT_FINAL, M.DT_INICIAL, f.REQUISITOS_ATIVIDADE\nfrom MOV_DESC m\n"
                        "left outer join funcao f on f.codigo = m.cod_funcao\nwhere m.cod_mov = :codigo\n"
                        "order by m.dt_inicial, m.codigo"},
    };
    for (const auto& r : readOnly) r.d->setStatements({QString::fromLatin1(r.select)});
    ibdMov.setStatements(movStatements());
    for (Section s : kSections) section(s).setStatements(sectionStatements(sectionTable(s)));
    wireMaster();
    for (Section s : kSections) wireSection(s);
}

PppEditorData::~PppEditorData() {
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
    throw std::logic_error("unknown section");
}

void PppEditorData::open() {
    close();
    transaction_ = std::make_unique<fb::Transaction>(dm_.IBDatabase1());
    transaction_->start();
    for (Dataset* d : {&ibdMov, &ibdMovCat, &ibdMovDesc, &ibdMovExposicao, &ibdMovResponsavel, &ibdMovExame,
                       &ibdMovMedico, &ibqFuncao, &ibqSetor, &ibqResponsavel, &ibqMedico, &ibqEmpresa,
                       &ibqAtividade})
        d->setTransaction(transaction_.get());
    ibdMov.open();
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
    for (Dataset* d : {&ibqAtividade, &ibqEmpresa, &ibqMedico, &ibqResponsavel, &ibqSetor, &ibqFuncao,
                       &ibdMovMedico, &ibdMovExame, &ibdMovResponsavel, &ibdMovExposicao, &ibdMovDesc,
                       &ibdMovCat, &ibdMov})
        d->close();
    if (transaction_ && transaction_->isActive()) transaction_->rollback();
    transaction_.reset();
}

void PppEditorData::reopenSections() {
    for (Section s : kSections) {
        Dataset& d = section(s);
        if (d.isEditing()) d.cancel();
        d.setParameter("codigo", currentCode_);
        if (d.isOpen()) d.refresh();
    }
    ibqAtividade.setParameter("codigo", currentCode_);
    if (ibqAtividade.isOpen()) ibqAtividade.refresh();
}

int PppEditorData::reserveCode() {
    fb::Statement q(*transaction_, QStringLiteral("select gen_id(GEN_MOV_ID,1) as cod from rdb$database"));
    q.execute();
    q.fetch();
    const int code = q.value("COD").toInt();
    q.closeCursor();
    return code;
}

void PppEditorData::wireMaster() {
    // Sections follow the PPP code the editor keeps, not the code column,
    // which the navigator briefly fills with a predicted code of its own.
    QObject::connect(&ibdMov, &Dataset::scrolled, &ibdMov, [this] {
        if (ibdMov.isEditing() || !transaction_) return;
        const int code = ibdMov.row() >= 0 ? ibdMov.value("CODIGO").toInt() : 0;
        if (code == currentCode_ && ibdMovDesc.isOpen()) return;
        currentCode_ = code;
        reopenSections();
    });

    ibdMov.onNewRecord = [this](Dataset& d) {
        ibqEmpresa.refresh();
        if (ibqEmpresa.row() >= 0) {
            ibqEmpresa.first();
            d.setValue("COD_EMPRESA", ibqEmpresa.value("CODIGO"));
            d.setValue("RESPONSAVEL", ibqEmpresa.value("TRABALHO_COORDENADOR"));
            d.setValue("RESPONSAVEL_NIT", ibqEmpresa.value("NIT_COORDENADOR"));
            d.setValue("RESPONSAVEL_CPF", ibqEmpresa.value("CPF_REPRESENTANTE"));
        }
        d.setValue("STATUS", QStringLiteral("L"));
        currentCode_ = reserveCode();
        d.setValue("CODIGO", currentCode_);
        d.setValue("ESTADO", QStringLiteral("MG"));
        d.setValue("EST_CARTEIRA", QStringLiteral("MG"));
        reopenSections();
    };

    ibdMov.afterEdit = [this](Dataset& d) {
        currentCode_ = d.value("CODIGO").toInt();
        if (d.value("STATUS").toString().trimmed() == QLatin1String("B")) {
            d.cancel();
            prompts().message(MessageKind::Error,
                              QStringLiteral("Não é possível editar este PPP. O PPP está finalizado."));
        }
    };

    ibdMov.beforePost = [this](Dataset& d) {
        if (d.state() == Dataset::State::Insert) d.setValue("CODIGO", currentCode_);
        if (ibdMovDesc.isEmpty()) {
            prompts().message(MessageKind::Error,
                              QStringLiteral("É obrigatório o preenchimento do campo: 13.5-Função, que está nesta tela."));
            throw std::runtime_error("Erro ao gravar o registro");
        }
    };

    ibdMov.afterPost = [this](Dataset&) {
        transaction_->commitRetaining();
        try {
            addBlankRows();
            transaction_->commitRetaining();
        } catch (const std::exception& e) {
            transaction_->rollbackRetaining();
            prompts().message(MessageKind::Error,
                              QStringLiteral("O PPP foi gravado, mas as linhas em branco das seções (CAT, "
                                             "exposições, responsáveis, exames e médicos) não foram incluídas:\r") +
                                  QString::fromUtf8(e.what()));
        }
        reopenSections();
        if (afterSave) afterSave();
    };

    ibdMov.afterCancel = [this](Dataset& d) {
        transaction_->rollbackRetaining();
        currentCode_ = d.row() >= 0 ? d.value("CODIGO").toInt() : 0;
        reopenSections();
    };

    ibdMov.afterDelete = [this](Dataset& d) {
        transaction_->commitRetaining();
        currentCode_ = d.row() >= 0 ? d.value("CODIGO").toInt() : 0;
        reopenSections();
    };

    ibdMov.onPostError = [this](Dataset&, const std::exception& e) { MostraErro(e, "post", prompts()); };
    ibdMov.onDeleteError = [this](Dataset&, const std::exception& e) { MostraErro(e, "delete", prompts()); };
}

void PppEditorData::wireSection(Section s) {
    Dataset& d = section(s);
    d.onNewRecord = [this, s](Dataset& row) {
        const SectionTable& t = sectionTable(s);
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
            for (const QString& flag : kExamFlags) row.setValue(flag, QStringLiteral("F"));
        }
    };
    d.beforePost = [this](Dataset& row) { row.setValue("COD_MOV", currentCode_); };
    d.onPostError = [this](Dataset&, const std::exception& e) { MostraErro(e, "post", prompts()); };
    d.onDeleteError = [this](Dataset&, const std::exception& e) { MostraErro(e, "delete", prompts()); };
}

void PppEditorData::addBlankRows() {
    const struct {
        const char* table;
        const char* insert;
    } blanks[] = {
        {"MOV_CAT", "insert into MOV_CAT (COD_MOV) values (:COD_MOV)"},
        {"MOV_EXPOSICAO", "insert into MOV_EXPOSICAO(COD_MOV) values (:COD_MOV)"},
        {"MOV_EXAME", "insert into MOV_EXAME(COD_MOV,NORMAL,ALTERADO,ESTAVEL,AGRAVAMENTO,OCUPACIONAL,N_OCUPACIONAL) "
                      "values (:COD_MOV,'F','F','F','F','F','F')"},
        {"MOV_RESPONSAVEL", "insert into MOV_RESPONSAVEL(COD_MOV) values (:COD_MOV)"},
        {"MOV_MEDICO", "insert into MOV_MEDICO(COD_MOV) values (:COD_MOV)"},
    };
    for (const auto& b : blanks) {
        fb::Statement count(*transaction_,
                            QStringLiteral("select count(*) as n from %1 where cod_mov = :COD_MOV").arg(b.table));
        count.setParameter("COD_MOV", currentCode_);
        count.execute();
        count.fetch();
        const int rows = count.value("N").toInt();
        count.closeCursor();
        if (rows > 0) continue;
        fb::Statement insert(*transaction_, QString::fromLatin1(b.insert));
        insert.setParameter("COD_MOV", currentCode_);
        insert.execute();
    }
}

PppEditorData::NameEntry PppEditorData::enterWorkerName() {
    const auto refuse = [this](NameEntry why, const QString& message) {
        prompts().message(MessageKind::Information, message);
        if (ibdMov.isEditing()) ibdMov.cancel();  // its afterCancel rolls back
        else transaction_->rollbackRetaining();
        return why;
    };
    if (ibqFuncao.isEmpty())
        return refuse(NameEntry::NoFunctions,
                      QStringLiteral("Não existe Função cadastrada.\rÉ aconselhável que primeiro cadastre uma "
                                     "Função,\rpois o campo Função é obrigatório."));
    if (ibqSetor.isEmpty())
        return refuse(NameEntry::NoSectors,
                      QStringLiteral("Não existe Setor cadastrado.\rÉ aconselhável que primeiro cadastre um "
                                     "Setor,\rpois o campo Setor tem que ser informado."));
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
    for (Section candidate : kSections)
        if (&section(candidate) == &d) s = candidate;
    const bool blank = d.row() >= 0 && isBlankRow(s, d);
    if (d.isEmpty()) return false;
    d.last();
    if (d.recordCount() == 1 && blank) {
        d.edit();
        return true;
    }
    return false;
}

QDate PppEditorData::UltimaDataRegistro(Dataset& d, const QString& column) {
    if (!d.isEmpty()) {
        d.last();
        const QDate last = d.value(column).toDate();
        if (last.isValid()) return last.addDays(1);
    }
    return QDate::currentDate();
}

void PppEditorData::PreenchePeriodoFinal(const QString& table, const QDate& dismissal) {
    if (std::find(std::begin(kPeriodTables), std::end(kPeriodTables), table.toLower()) == std::end(kPeriodTables))
        throw std::invalid_argument("not a period table");
    try {
        OpenPeriodClosing(*transaction_).close(table, currentCode_, dismissal);
    } catch (const std::exception&) {
        prompts().message(MessageKind::Error, QStringLiteral("Não foi possível preencher o período final"));
    }
}

void PppEditorData::fillOpenPeriods(const QDate& dismissal) {
    for (const QString& table : kPeriodTables) PreenchePeriodoFinal(table, dismissal);
    for (Section s : {Section::Desc, Section::Exposicao, Section::Medico, Section::Responsavel}) section(s).refresh();
    ibqAtividade.refresh();  // item 14 shows the periods' end dates too
}

bool PppEditorData::beginSectionCommand(Section s, Operation op, bool fromKeyboard) {
    if (!ibdMov.isEditing()) {
        if (!fromKeyboard)
            prompts().message(MessageKind::Information, QStringLiteral("O cadastro não está no modo de edição"));
        return false;
    }
    suggestedStart_ = QDate();
    operation_ = op;
    Dataset& d = section(s);
    switch (op) {
    case Operation::Alter:
        if (d.isEmpty()) return false;
        d.edit();
        return true;
    case Operation::Delete:
        return true;
    case Operation::Include:
        break;
    }
    switch (s) {
    case Section::Desc:
        suggestedStart_ = UltimaDataRegistro(d, "DT_FINAL");
        break;
    case Section::Exposicao:
    case Section::Medico:
        if (PrimeiroRegistroEmBranco(d)) {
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
    d.append();
    return true;
}

void PppEditorData::endSectionCommand(Section s, Operation op, bool confirmed) {
    Dataset& d = section(s);
    if (d.isEditing()) d.cancel();
    if (op == Operation::Delete && confirmed && d.row() >= 0) d.remove();
    d.refresh();
    if (s == Section::Desc) ibqAtividade.refresh();
}

void PppEditorData::copyFunctionExposures(int codFuncao, const QVariant& dtInicial, const QVariant& dtFinal) {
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
    if (exposures.empty()) return;
    if (!prompts().question(QStringLiteral("Deseja cadastrar automaticamente as exposições existentes \r\nnesta "
                                           "função neste PPP?")))
        return;
    Dataset& d = ibdMovExposicao;
    try {
        for (const QVariantList& values : exposures) {
            if (!PrimeiroRegistroEmBranco(d)) d.append();
            d.setValue("COD_MOV", currentCode_);
            d.setValue("DT_INICIAL", dtInicial);
            d.setValue("DT_FINAL", dtFinal);
            for (int i = 0; i < copied.size(); ++i) d.setValue(copied[i], values[i]);
            d.post();
        }
    } catch (const std::exception&) {
        if (d.isEditing()) d.cancel();
        prompts().message(MessageKind::Error,
                          QStringLiteral("Não foi possível copiar as exposições da função; o período não foi gravado."));
        throw;
    }
    d.refresh();
}

void PppEditorData::writeSectionRow(Section s) {
    Dataset& d = section(s);
    fb::Savepoint unit(*transaction_, QStringLiteral("LINHA_DA_SECAO"));
    try {
        if (s == Section::Desc && d.state() == Dataset::State::Insert)
            copyFunctionExposures(d.value("COD_FUNCAO").toInt(), d.value("DT_INICIAL"), d.value("DT_FINAL"));
        d.post();
        unit.release();
    } catch (...) {
        unit.rollback();
        for (Section other : kSections) {
            Dataset& rows = section(other);
            if (other != s && rows.isOpen() && !rows.isEditing()) rows.refresh();
        }
        throw;
    }
}
