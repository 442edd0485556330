#pragma once
// The driver settings pages that edit one section list each with a few
// driver fields beside it (Règles, Vues SQL, Procédures, Storage, Langage,
// Triggers, Typ. Utilisat.), the Types page (both directions of the data
// type associations) and the Trig. items page (the trigger code items,
// edited through a buffer written only by "&Créer" and "&Modifier").

#include "dialogs/drivers/DriverPage.h"

class COngletDriverRegles : public COngletDriverSGBD {
public:
    enum : UINT { IDD = 20350 };
    COngletDriverRegles();

    const CObList* SectionListOf(CDriverSGBD* driver) const override;
};

class COngletDriverVuesSQL : public COngletDriverSGBD {
public:
    enum : UINT { IDD = 20351 };
    COngletDriverVuesSQL();

    const CObList* SectionListOf(CDriverSGBD* driver) const override;
};

class COngletDriverProcedures : public COngletDriverSGBD {
public:
    enum : UINT { IDD = 20352 };
    COngletDriverProcedures();

    const CObList* SectionListOf(CDriverSGBD* driver) const override;
};

class COngletDriverStorage : public COngletDriverSGBD {
public:
    enum : UINT { IDD = 20353 };
    COngletDriverStorage();

    const CObList* SectionListOf(CDriverSGBD* driver) const override;
};

class COngletDriverLangage : public COngletDriverSGBD {
public:
    enum : UINT { IDD = 20354 };
    COngletDriverLangage();

    const CObList* SectionListOf(CDriverSGBD* driver) const override;
};

class COngletDriverTriggers : public COngletDriverSGBD {
public:
    enum : UINT { IDD = 20355 };
    COngletDriverTriggers();

    const CObList* SectionListOf(CDriverSGBD* driver) const override;
};

class COngletDriverTypesUtilisateur : public COngletDriverSGBD {
public:
    enum : UINT { IDD = 20343 };
    COngletDriverTypesUtilisateur();

    const CObList* SectionListOf(CDriverSGBD* driver) const override;
};

class COngletDriverTypes : public COngletDriverSGBD {
public:
    enum : UINT { IDD = 20347 };
    COngletDriverTypes();

    const CObList* SectionListOf(CDriverSGBD* driver) const override;
};

class COngletDriverTrigItems : public COngletDriverSGBD {
public:
    enum : UINT { IDD = 20356 };
    COngletDriverTrigItems();

    const CObList* SectionListOf(CDriverSGBD* driver) const override;
};
