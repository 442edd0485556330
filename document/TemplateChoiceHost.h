#pragma once
// CTemplateChoiceHost: the template the user chose for the next new
// processing model, where its templates come from, and making such a model,
// as File/New does. The application implements it and installs itself when
// it is made; tests install doubles.

#include "platform/core/Types.h"

class CDocument;
class CModeleTraitement;

class CTemplateChoiceHost {
public:
    virtual ~CTemplateChoiceHost() = default;

    // The template chosen for the next new processing model and where the
    // model's templates come from.
    enum : int { kStandardTemplates = 0, kCurrentModelTemplates = 1 };
    virtual CModeleTraitement* GetChosenTemplate() const = 0;
    virtual int GetTemplateSource() const = 0;
    virtual void ForgetChosenTemplate() = 0;
    // A new, empty processing model made by the processing-model document
    // template on a copy of `chosen` (the standard templates as its source),
    // as File/New makes one; null when it could not be made.
    virtual CDocument* NewProcessingModel(const CModeleTraitement* chosen)
    {
        (void)chosen;
        return nullptr;
    }
};

// The installed host, null when none.
CTemplateChoiceHost* GetTemplateChoiceHost();
// Installs `host` (null for none); returns the one installed before.
CTemplateChoiceHost* SetTemplateChoiceHost(CTemplateChoiceHost* host);
