#pragma once
// The texts of the Porvel reader library (resources/pvreader) that the import
// shows as it goes, each named once: their numbers are the library's own,
// apart from the program's string table (CImport430::PvText reads them).

enum : int {
    kTextTitle = 7000,
    kTextFile = 7002,
    kTextHeaderStep = 7003,
    kTextCannotStart = 7004,
    kTextNoDomain = 7005,
    kTextNoModel = 7006,
    kTextNoSchema = 7007,
    kTextModelStep = 7008,
    kTextObjectsStep = 7009,  // "Lecture des objets, des liens et des caractéristiques..."
    kTextEndStep = 7010,
    kTextLinksStep = 7011,    // "Création des liens entre les objets..."
    kTextCardinalitiesStep = 7012,
    kTextAliasStep = 7014,
    kTextSchemaStep = 7015,
    kTextNoDocument = 7016,
    kTextSchemaRead = 7017,
    kTextNoProgress = 7020,
    kTextCardinalityItem = 7021,
    kTextObjectItem = 7022,
    kTextRedrawItem = 7023,
    kTextLinkRecordItem = 7024,
    kTextLinkItem = 7025,     // "Création du lien %d / %d"
    kTextFreeTextItem = 7027,
    kTextDeleteItem = 7035,
    kTextStationItem = 7036,
    kTextMemberItem = 7037,
    kTextConditionsItem = 7039,
};
