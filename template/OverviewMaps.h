#pragma once
// The maps after the template head: the base report's extent ("-kk") and the
// known world ("--kkall").

class CKarte;

/// Writes the maps that the options ask for to "pravlin", as comment lines.
void WriteOverviewMaps(CKarte& karte);
