// The generic createUserParameters: builds each port's parameter record tree from an applet's CatalogueTables
// and enters every parameter record into the wrapper's register_info_map (groups are never entered).
#pragma once

#include <map>

#include "catalogue_tables.h"
#include "internal_maps.h"
#include "vexa/register_info.h"

class Fg_ParameterInfo;

// port -> parameter id -> record (FgDsWrapper::register_info_map).
using RegisterInfoMap = std::map<int, std::map<int, RegisterInfo*>>;

// For port 0 to nrOfPorts - 1, strictly in turn: the static groups and parameter records of the tables;
// then, when sources.draEnabled, the "Direct Register Access" block; then, when
// maps.map_inspect_parameter_name_parameter_id is not empty, the "Direct DS Access" block.
// Reports nothing; a refused record operation is skipped.
void createCatalogueRecords(Fg_ParameterInfo& info, RegisterInfoMap& registers, const CatalogueTables& tables,
                            const InternalMaps& maps, const CatalogueSources& sources);

// The three parts of one port, in the order createCatalogueRecords runs them.
void createStaticRecords(Fg_ParameterInfo& info, RegisterInfoMap& registers, const CatalogueTables& tables,
                         int port);
void createDirectRegisterRecords(Fg_ParameterInfo& info, RegisterInfoMap& registers, const DesignInfo* design,
                                 int port);
void createRawParameterRecords(Fg_ParameterInfo& info, RegisterInfoMap& registers,
                               const StringToIntMap& inspectParameters, RegisterInfo* rawTree, int port);

// Upper bound of a direct register of `width` bits: 2^width - 1, all 64 bits set from 64 bits on, 0 for a
// width of 0 or less.
uint64_t directRegisterMaximum(int width);
