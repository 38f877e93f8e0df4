/*
 * Checks the items that identify people on each model of the form: the worker, the professionals
 * and the company's legal representative. checkFormModelItems picks checkVigente for Vigente2022
 * and checkAnterior for any other model, and both write through one FormModelFindings, whose cpf
 * and nitValue helpers turn a document check into findings. Professionals are visited through
 * eachProfessional, so each one is checked once, by code, however many periods he has.
 */
#include "ppp/checks/form_model_rules.h"

#include "controls/cpf_cnpj.h"
#include "controls/nit.h"

#include <QSet>

namespace {

using L = FindingLevel;

const QString kRepresentante = QStringLiteral("do representante legal da empresa");
const QString kResponsavel = QStringLiteral("do responsável pelos registros ambientais");
const QString kMedico = QStringLiteral("do responsável pela monitoração biológica");

class FormModelFindings {
public:
    void add(L level, const QString& item, const QString& text, std::optional<Section> section = {},
             int rowCode = 0) {
        list_.push_back({level, item, text, section, rowCode});
    }

    // A NIT's digits: an empty one is left to the caller, which knows
    // whether the item is required.
    void nitValue(const QString& item, const QString& nit, const QString& whose, std::optional<Section> section = {},
                  int rowCode = 0) {
        // Valid and empty NITs give nothing; the caller adds its own finding for an empty one at
        // the level the item needs, which is why checkAnterior tests isEmpty before each call.
        switch (checkNit(nit)) {
        case NitCheck::Valid:
        case NitCheck::Empty: return;
        case NitCheck::NotElevenDigits:
            add(L::Erro, item, QStringLiteral("O NIT \"%1\" %2 não tem 11 dígitos.").arg(nit, whose), section, rowCode);
            return;
        case NitCheck::WrongCheckDigit:
            add(L::Erro, item,
                QStringLiteral("O NIT %1 %2 está errado: o dígito verificador não confere.").arg(nit, whose), section,
                rowCode);
            return;
        }
    }

    // A CPF, which every item that asks for one requires.
    void cpf(const QString& item, const QString& cpf, const QString& whose, std::optional<Section> section = {},
             int rowCode = 0) {
        // An empty CPF is an error; a given one is cleaned for the CPF kind before its check
        // digits are tested, but the message quotes it as it was typed.
        if (cpf.isEmpty())
            add(L::Erro, item, QStringLiteral("O CPF %1 não está informado.").arg(whose), section, rowCode);
        else if (!hasValidCheckDigits(cleanDocumentText(cpf, DocumentKind::Cpf), DocumentKind::Cpf))
            add(L::Erro, item,
                QStringLiteral("O CPF \"%1\" %2 não é válido: os dígitos verificadores não conferem.").arg(cpf, whose),
                section, rowCode);
    }

    // Moves the list out, so the findings can be taken only once.
    std::vector<PppFinding> take() { return std::move(list_); }

private:
    std::vector<PppFinding> list_;
};

// Each professional once, however many periods he has; periods without one
// are the period rules' business.
template <class Check>
void eachProfessional(const std::vector<ProfessionalRow>& rows, Check check) {
    // The first row of each code is the one checked, and code 0 is never passed to check.
    QSet<int> seen;
    for (const ProfessionalRow& r : rows) {
        if (!r.codProfissional || seen.contains(r.codProfissional)) continue;
        seen.insert(r.codProfissional);
        check(r);
    }
}

void checkVigente(FormModelFindings& out, const PppRecord& ppp) {
    const PppMasterItems& m = ppp.master;
    out.cpf(QStringLiteral("6"), m.cpf, QStringLiteral("do trabalhador"));
    if (m.matricula.isEmpty())
        out.add(L::Erro, QStringLiteral("9"), QStringLiteral("A matrícula do trabalhador no eSocial não está informada."));
    // On this model only the environmental responsible are checked by CPF; the doctors' rows are
    // not looked at.
    eachProfessional(ppp.responsaveis, [&](const ProfessionalRow& r) {
        out.cpf(QStringLiteral("16.2"), r.cpf, QStringLiteral("%1 %2").arg(kResponsavel, r.nome), Section::Responsavel,
                r.codigo);
    });
    out.cpf(QStringLiteral("18.1"), m.representanteCpf, kRepresentante);
    if (m.representante.isEmpty())
        out.add(L::Erro, QStringLiteral("18.2"),
                QStringLiteral("O nome do representante legal da empresa não está informado."));
}

void checkAnterior(FormModelFindings& out, const PppRecord& ppp) {
    const PppMasterItems& m = ppp.master;
    // On the previous model the worker's NIT is required, so its absence is an error here, and
    // nitValue then adds nothing for the empty value.
    if (m.nit.isEmpty()) out.add(L::Erro, QStringLiteral("6"), QStringLiteral("O NIT do trabalhador não está informado."));
    out.nitValue(QStringLiteral("6"), m.nit, QStringLiteral("do trabalhador"));
    // One entry per professional table so both share the loop below; rows refers to the record's
    // vector and is used only within this call.
    const struct {
        const std::vector<ProfessionalRow>& rows;
        Section section;
        QString item;
        QString whose;
    } professionals[] = {{ppp.responsaveis, Section::Responsavel, QStringLiteral("16.2"), kResponsavel},
                         {ppp.medicos, Section::Medico, QStringLiteral("18.2"), kMedico}};
    for (const auto& p : professionals)
        eachProfessional(p.rows, [&](const ProfessionalRow& r) {
            const QString whose = QStringLiteral("%1 %2").arg(p.whose, r.nome);
            // A professional's missing NIT is only a warning, unlike the worker's and the
            // representative's, which are errors.
            if (r.nit.isEmpty())
                out.add(L::Aviso, p.item, QStringLiteral("Falta o NIT %1.").arg(whose), p.section, r.codigo);
            out.nitValue(p.item, r.nit, whose, p.section, r.codigo);
        });
    if (m.representanteNit.isEmpty())
        out.add(L::Erro, QStringLiteral("20.1"), QStringLiteral("O NIT do representante legal da empresa não está informado."));
    out.nitValue(QStringLiteral("20.1"), m.representanteNit, kRepresentante);
    if (m.representante.isEmpty())
        out.add(L::Erro, QStringLiteral("20.2"),
                QStringLiteral("O nome do representante legal da empresa não está informado."));
}

}  // namespace

std::vector<PppFinding> checkFormModelItems(const PppRecord& ppp, PppFormModel model) {
    FormModelFindings out;
    if (model == PppFormModel::Vigente2022)
        checkVigente(out, ppp);
    else
        checkAnterior(out, ppp);
    return out.take();
}
