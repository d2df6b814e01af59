// What an applet library gives the engine, declared once for every applet: a library holds one applet, whose
// own tables live in namespace `applet`. An applet whose kind's builder makes its catalogue (the two-camera
// area, line-scan and one-camera area kinds) gives only its row; the others give their catalogue as well.
#pragma once

#include "applet_identity.h"
#include "catalogue/catalogue_tables.h"

namespace applet {

// The applet's table row (applet.cpp); thisAppletTable() makes it once.
vexa::engine::AppletTable tableRow();

// The applet's catalogue (catalogue.cpp), where its kind's builder does not make it.
const CatalogueTables& catalogueTables();

}  // namespace applet
