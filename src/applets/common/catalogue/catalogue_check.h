// Consistency checks of an applet's catalogue tables, run by the tests of every applet: each problem found is
// one message that names the row.
#pragma once

#include <string>
#include <vector>

#include "catalogue_tables.h"

// Empty when the lists agree: unique names and ids, every parameter row listed under its name and id, valid
// groups created in list order, bounds that fit their kind, enumeration tables present, listed and
// consistent.
std::vector<std::string> catalogueProblems(const CatalogueTables& tables);
