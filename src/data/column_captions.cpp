/*
 * Maps database column names to the Portuguese captions shown to the user, through a single hash
 * keyed by upper-case names. columnCaption trims and upper-cases its argument before the lookup,
 * so a name in any case, with surrounding blanks, still finds its entry. A name missing from the
 * table gives an empty caption rather than an error. Callers must therefore handle an empty
 * string.
 */
#include "data/column_captions.h"

#include <QHash>

namespace {

// Built on the first call and shared afterwards. Because the lookup key is always upper-cased, a
// key written here in lower or mixed case could never be found.
const QHash<QString, QString>& captions() {
    // A caption does not follow from its key, so each one has to be looked up here. ESTADO reads
    // "UF", CPF_CNPJ reads "CNPJ/CEI", RESPONSAVEL reads "Representante Legal" and NTI reads
    // "NIT". One caption can serve several keys: "NIT" serves both NIT and NTI. A new column needs
    // one entry with an upper-case key and no surrounding blanks.
    static const QHash<QString, QString> table{
        {QStringLiteral("AGRAVAMENTO"), QStringLiteral("Agravamento")},
        {QStringLiteral("ALTERADO"), QStringLiteral("Alterado")},
        {QStringLiteral("BAIRRO"), QStringLiteral("Bairro")},
        {QStringLiteral("BR_PDH"), QStringLiteral("BR/PDH")},
        {QStringLiteral("C15_9_A"), QStringLiteral("15.9 A")},
        {QStringLiteral("C15_9_B"), QStringLiteral("15.9 B")},
        {QStringLiteral("C15_9_C"), QStringLiteral("15.9 C")},
        {QStringLiteral("C15_9_D"), QStringLiteral("15.9 D")},
        {QStringLiteral("C15_9_E"), QStringLiteral("15.9 E")},
        {QStringLiteral("CAMINHO_FO"), QStringLiteral("Pasta na Folha")},
        {QStringLiteral("CARGO"), QStringLiteral("Cargo")},
        {QStringLiteral("CA_EPI"), QStringLiteral("CA do EPI")},
        {QStringLiteral("CBO"), QStringLiteral("CBO")},
        {QStringLiteral("CEP"), QStringLiteral("CEP")},
        {QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
        {QStringLiteral("CNAE"), QStringLiteral("CNAE")},
        {QStringLiteral("CODIGO"), QStringLiteral("Código")},
        {QStringLiteral("COD_EMPRESA"), QStringLiteral("Empresa")},
        {QStringLiteral("COD_FUNCAO"), QStringLiteral("Função")},
        {QStringLiteral("COD_FUNC_FO"), QStringLiteral("Código na Folha")},
        {QStringLiteral("COD_GFIP"), QStringLiteral("Cód. GFIP")},
        {QStringLiteral("COD_MEDICO"), QStringLiteral("Médico")},
        {QStringLiteral("COD_MOV"), QStringLiteral("PPP")},
        {QStringLiteral("COD_RESPONSAVEL"), QStringLiteral("Responsável")},
        {QStringLiteral("COD_SETOR"), QStringLiteral("Setor")},
        // Two spellings of one thing: the doctors' table has always had the
        // shorter one.
        {QStringLiteral("CONSELHO_CLASSE"), QStringLiteral("Conselho de Classe")},
        {QStringLiteral("COSELHO_CLASSE"), QStringLiteral("Conselho de Classe")},
        {QStringLiteral("CPF_CNPJ"), QStringLiteral("CNPJ/CEI")},
        {QStringLiteral("DATA"), QStringLiteral("Data")},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")},
        {QStringLiteral("DT_ADM"), QStringLiteral("Admissão")},
        {QStringLiteral("DT_DEMISSAO"), QStringLiteral("Demissão")},
        {QStringLiteral("DT_EMISSAO"), QStringLiteral("Emissão")},
        {QStringLiteral("DT_EXAME"), QStringLiteral("Data do Exame")},
        {QStringLiteral("DT_FINAL"), QStringLiteral("Data Final")},
        {QStringLiteral("DT_INICIAL"), QStringLiteral("Data Inicial")},
        {QStringLiteral("DT_NASCIMENTO"), QStringLiteral("Nascimento")},
        {QStringLiteral("ENDERECO"), QStringLiteral("Endereço")},
        {QStringLiteral("EPC_EFICAZ"), QStringLiteral("EPC Eficaz")},
        {QStringLiteral("EPI_EFICAZ"), QStringLiteral("EPI Eficaz")},
        {QStringLiteral("ESTADO"), QStringLiteral("UF")},
        {QStringLiteral("ESTAVEL"), QStringLiteral("Estável")},
        {QStringLiteral("EST_CARTEIRA"), QStringLiteral("UF da Carteira")},
        {QStringLiteral("EXAME"), QStringLiteral("Exame")},
        {QStringLiteral("FATOR_RISCO"), QStringLiteral("Fator de Risco")},
        {QStringLiteral("FIRMA0"), QStringLiteral("Funções da Firma 0")},
        {QStringLiteral("INTEGRADO_FO"), QStringLiteral("Integrada à Folha")},
        {QStringLiteral("INTESID_CONCENT"), QStringLiteral("Intensidade/Concentração")},
        {QStringLiteral("NATUREZA"), QStringLiteral("Natureza")},
        {QStringLiteral("NIT"), QStringLiteral("NIT")},
        {QStringLiteral("NIT_COORDENADOR"), QStringLiteral("NIT do Coordenador")},
        {QStringLiteral("NIVEL"), QStringLiteral("Nível")},
        {QStringLiteral("NOME"), QStringLiteral("Nome")},
        {QStringLiteral("NORMAL"), QStringLiteral("Normal")},
        {QStringLiteral("NTI"), QStringLiteral("NIT")},
        {QStringLiteral("NUMERO"), QStringLiteral("Número")},
        {QStringLiteral("NUM_CARTEIRA"), QStringLiteral("Número da Carteira")},
        {QStringLiteral("N_OCUPACIONAL"), QStringLiteral("Não Ocupacional")},
        {QStringLiteral("OBS"), QStringLiteral("Observação")},
        {QStringLiteral("OCUPACIONAL"), QStringLiteral("Ocupacional")},
        {QStringLiteral("PROX_EXA"), QStringLiteral("Próximo Exame")},
        {QStringLiteral("REG_REVEZAMENTO"), QStringLiteral("Regime de Revezamento")},
        {QStringLiteral("REQUISITOS_ATIVIDADE"), QStringLiteral("Descrição das Atividades")},
        {QStringLiteral("RESPONSAVEL"), QStringLiteral("Representante Legal")},
        {QStringLiteral("RESPONSAVEL_NIT"), QStringLiteral("NIT do Representante Legal")},
        {QStringLiteral("SER_CARTEIRA"), QStringLiteral("Série da Carteira")},
        {QStringLiteral("SETOR_ATUAL"), QStringLiteral("Setor Atual")},
        {QStringLiteral("SEXO"), QStringLiteral("Sexo")},
        {QStringLiteral("STATUS"), QStringLiteral("Status")},
        {QStringLiteral("TECNICA_UTILIZADA"), QStringLiteral("Técnica Utilizada")},
        {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
        {QStringLiteral("TRABALHO_COORDENADOR"), QStringLiteral("Coordenador")},
    };
    return table;
}

}  // namespace

// value() returns an empty QString for an absent key without inserting it. For example, "
// cod_setor" becomes "COD_SETOR" and yields "Setor", while "NOME_X" yields "".
QString columnCaption(const QString& column) { return captions().value(column.trimmed().toUpper()); }
