#include "printing/printed_document.h"

#include "controls/cpf_cnpj.h"
#include "data/dataset/dataset_model.h"

QString printedDocument(const QVariant& stored) { return documentText(::displayText(stored)); }
