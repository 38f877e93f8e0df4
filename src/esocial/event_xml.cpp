/*
 * Writes S-2240 and S-2220 events as XML from their content, through one Writer that appends
 * elements in the layout's order. The Writer has two forms. The full form is used to send the
 * event and has Id, indRetif, nrRecibo and verProc. The substance form is hashed by contentHash:
 * it leaves those out and takes only tpAmb from a default header, so events with the same content
 * and environment hash alike, whatever their id or receipt. Optional elements appear only when
 * their value is non-empty or non-zero.
 */
#include "esocial/event_xml.h"

namespace esocial {

namespace {

// Each call appends a child, so the order of the calls is the order of the elements in the output.
struct Writer {
    XmlDocument& doc;
    bool substance;  // the content hash's form

    void ideEvento(xmlNode* event, const EventHeader& h) {
        xmlNode* ide = doc.element(event, "ideEvento");
        // nrRecibo is written only for a rectification, when indRetif is 2; procEmi is always 1.
        if (!substance) {
            doc.number(ide, "indRetif", h.indRetif);
            if (h.indRetif == 2) doc.text(ide, "nrRecibo", h.nrRecibo);
        }
        doc.number(ide, "tpAmb", h.tpAmb);
        doc.number(ide, "procEmi", 1);
        if (!substance) doc.text(ide, "verProc", h.verProc);
    }

    void common(xmlNode* event, const EventContent& c, const EventHeader& h) {
        if (!substance) doc.attribute(event, "Id", h.id);
        ideEvento(event, h);
        xmlNode* employer = doc.element(event, "ideEmpregador");
        doc.number(employer, "tpInsc", c.empregador.tipo);
        doc.text(employer, "nrInsc", c.empregador.numero);
        xmlNode* vinculo = doc.element(event, "ideVinculo");
        doc.text(vinculo, "cpfTrab", c.vinculo.cpfTrab);
        doc.text(vinculo, "matricula", c.vinculo.matricula);
    }

    // Empty text or a zero number means the element is left out. So, for example, a tpAval of 0
    // writes no tpAval element, and these fields cannot carry a real 0.
    void optionalText(xmlNode* parent, const char* name, const QString& value) {
        if (!value.isEmpty()) doc.text(parent, name, value);
    }
    void optionalNumber(xmlNode* parent, const char* name, int value) {
        if (value != 0) doc.number(parent, name, value);
    }

    void agNoc(xmlNode* info, const AgNoc& a) {
        xmlNode* node = doc.element(info, "agNoc");
        doc.text(node, "codAgNoc", a.codAgNoc);
        optionalText(node, "dscAgNoc", a.dscAgNoc);
        optionalNumber(node, "tpAval", a.tpAval);
        optionalText(node, "intConc", a.intConc);
        optionalText(node, "limTol", a.limTol);
        optionalNumber(node, "unMed", a.unMed);
        optionalText(node, "tecMedicao", a.tecMedicao);
        // epcEpi appears only when the exposure has it. epi is created only when docAval is set
        // and holds nothing but docAval. All six epiCompl fields are written even when they are
        // empty.
        if (!a.epcEpi) return;
        const EpcEpi& p = *a.epcEpi;
        xmlNode* epcEpi = doc.element(node, "epcEpi");
        doc.number(epcEpi, "utilizEPC", p.utilizEpc);
        optionalText(epcEpi, "eficEpc", p.eficEpc);
        doc.number(epcEpi, "utilizEPI", p.utilizEpi);
        optionalText(epcEpi, "eficEpi", p.eficEpi);
        if (!p.docAval.isEmpty()) doc.text(doc.element(epcEpi, "epi"), "docAval", p.docAval);
        if (p.epiCompl) {
            xmlNode* complement = doc.element(epcEpi, "epiCompl");
            doc.text(complement, "medProtecao", p.epiCompl->medProtecao);
            doc.text(complement, "condFuncto", p.epiCompl->condFuncto);
            doc.text(complement, "usoInint", p.epiCompl->usoInint);
            doc.text(complement, "przValid", p.epiCompl->przValid);
            doc.text(complement, "periodicTroca", p.epiCompl->periodicTroca);
            doc.text(complement, "higienizacao", p.epiCompl->higienizacao);
        }
    }

    // localAmb is fixed at 1. agNoc and respReg elements follow infoAtiv, in the same order as the
    // content's vectors.
    void s2240(xmlNode* event, const S2240& e) {
        xmlNode* info = doc.element(event, "infoExpRisco");
        doc.date(info, "dtIniCondicao", e.dtIniCondicao);
        xmlNode* amb = doc.element(info, "infoAmb");
        doc.number(amb, "localAmb", 1);
        doc.text(amb, "dscSetor", e.dscSetor);
        doc.number(amb, "tpInsc", e.ambiente.tipo);
        doc.text(amb, "nrInsc", e.ambiente.numero);
        doc.text(doc.element(info, "infoAtiv"), "dscAtivDes", e.dscAtivDes);
        for (const AgNoc& a : e.agNoc) agNoc(info, a);
        for (const RespReg& r : e.respReg) {
            xmlNode* node = doc.element(info, "respReg");
            doc.text(node, "cpfResp", r.cpfResp);
            optionalNumber(node, "ideOC", r.ideOC);
            optionalText(node, "dscOC", r.dscOC);
            optionalText(node, "nrOC", r.nrOC);
            optionalText(node, "ufOC", r.ufOC);
        }
    }

    // resAso is left out when it is 0 and medico is always written. respMonit appears only when
    // present, and its cpfResp is optional.
    void s2220(xmlNode* event, const S2220& e) {
        xmlNode* exMedOcup = doc.element(event, "exMedOcup");
        doc.number(exMedOcup, "tpExameOcup", e.tpExameOcup);
        xmlNode* aso = doc.element(exMedOcup, "aso");
        doc.date(aso, "dtAso", e.dtAso);
        optionalNumber(aso, "resAso", e.resAso);
        for (const Exame& x : e.exames) {
            xmlNode* node = doc.element(aso, "exame");
            doc.date(node, "dtExm", x.dtExm);
            doc.text(node, "procRealizado", x.procRealizado);
            optionalText(node, "obsProc", x.obsProc);
            optionalNumber(node, "ordExame", x.ordExame);
            optionalNumber(node, "indResult", x.indResult);
        }
        xmlNode* medico = doc.element(aso, "medico");
        doc.text(medico, "nmMed", e.medico.nmMed);
        optionalText(medico, "nrCRM", e.medico.nrCRM);
        optionalText(medico, "ufCRM", e.medico.ufCRM);
        if (e.respMonit) {
            xmlNode* resp = doc.element(exMedOcup, "respMonit");
            optionalText(resp, "cpfResp", e.respMonit->cpfResp);
            doc.text(resp, "nmResp", e.respMonit->nmResp);
            doc.text(resp, "nrCRM", e.respMonit->nrCRM);
            doc.text(resp, "ufCRM", e.respMonit->ufCRM);
        }
    }

    void write(const EventContent& c, const EventHeader& h) {
        // Any type other than S2240 is written as evtMonit with the monitoring namespace; std::get
        // throws bad_variant_access if the body does not match.
        const bool expRisco = c.type() == EventType::S2240;
        xmlNode* root = doc.createRoot("eSocial", expRisco ? kNamespaceExpRisco : kNamespaceMonit);
        xmlNode* event = doc.element(root, expRisco ? "evtExpRisco" : "evtMonit");
        common(event, c, h);
        if (expRisco)
            s2240(event, std::get<S2240>(c.body));
        else
            s2220(event, std::get<S2220>(c.body));
    }
};

}  // namespace

// The XML libraries are started before the document is created.
XmlDocument writeEvent(const EventContent& content, const EventHeader& header) {
    initXmlLibraries();
    XmlDocument doc;
    Writer{doc, false}.write(content, header);
    return doc;
}

// The hash is the SHA-256 hex of the serialized substance form, so it changes with the content and
// tpAmb only.
QString contentHash(const EventContent& content, int tpAmb) {
    initXmlLibraries();
    XmlDocument doc;
    EventHeader header;
    header.tpAmb = tpAmb;
    Writer{doc, true}.write(content, header);
    return sha256Hex(doc.serialize());
}

// VX_VERSION is joined to the literal at compile time, so it must be a string literal macro.
QString programVersion() { return QStringLiteral("VxPPP " VX_VERSION); }

}  // namespace esocial
