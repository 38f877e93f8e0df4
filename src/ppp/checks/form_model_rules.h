#pragma once

#include "ppp/checks/ppp_check_record.h"
#include "ppp/checks/ppp_finding.h"
#include "ppp/ppp_form_model.h"

#include <vector>

// The items each model of the form names people by, which the two models
// ask differently:
// - the model in force (IN 128/2022): the worker's CPF (6) and matrícula in
//   the eSocial (9), the CPF of each responsible for the environmental
//   records (16.2), and the legal representative's CPF and name (18.1, 18.2);
// - the previous model (IN 77/2015): the worker's NIT (6), the NIT of each
//   responsible and doctor (16.2, 18.2), and the legal representative's NIT
//   and name (20.1, 20.2).
// What a model does not print is not asked for it.
std::vector<PppFinding> checkFormModelItems(const PppRecord& ppp, PppFormModel model);
