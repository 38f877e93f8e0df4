#pragma once

#include "ppp/ppp_sections.h"

#include <memory>

class PppEditorData;
class QWidget;
class SectionDialog;

// The dialog of a section, for the operation the editor has recorded.
std::unique_ptr<SectionDialog> createSectionDialog(Section section, PppEditorData& data, QWidget* parent);
