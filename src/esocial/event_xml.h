#pragma once

#include "esocial/event_content.h"
#include "esocial/xml_document.h"

namespace esocial {

// The namespaces of the layout S-1.3.
inline constexpr const char* kNamespaceExpRisco = "http://www.esocial.gov.br/schema/evt/evtExpRisco/v_S_01_03_00";
inline constexpr const char* kNamespaceMonit = "http://www.esocial.gov.br/schema/evt/evtMonit/v_S_01_03_00";

// The event as the layout writes it: eSocial > evtExpRisco | evtMonit with
// its Id, in the order of the schema; no Signature yet.
XmlDocument writeEvent(const EventContent& content, const EventHeader& header);

// CONTEUDO of the event log: the SHA-256 of what the event says, written as
// above without what changes from one generation of the same content to the
// next: the Id, the signature, indRetif, nrRecibo and verProc (a new version
// of the program is no new content). The environment stays in: an event for
// "produção restrita" is not one for "produção".
QString contentHash(const EventContent& content, int tpAmb);

// "VxPPP 1.0.0": the program's name and version, as verProc.
QString programVersion();

}  // namespace esocial
