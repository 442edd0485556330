#pragma once
// CModelDialogHost: the questions the model asks the user in dialogs and
// sheets that the windows define. The model hands over plain values and
// model objects and gets the answer back; the program installs the
// implementation that opens the dialogs, tests install doubles. With no
// host installed every question gets the answer its dialog gives when it
// is closed without OK (told at each function).

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/core/Time.h"
#include "platform/ui/Printing.h"

class CDC;
class CDataItem;
class CFigure;
class CFile;
class CListDomaines;
class CListModelesTraitement;
class CListStylesSymbole;
class CMessageDoc;
class CMessageObject;
class CMessageView;
class COptionsMCD;
class COptionsMGA;
class COptionsMLDR;
class CTransformationMCDMLD;
class CVuePartielle;
class CVueSQL;
class CWnd;

// The choices of the file attached to an object.
struct AssociatedFileChoice {
    enum Action { kCancel, kAttach, kDetach };
    Action action = kCancel;
    CString path; // the file chosen (kAttach)
    BOOL image = FALSE;
    BOOL view = FALSE; // the file is to be shown once attached
};

// The six choices of a table pasted over another one, in the dialog's order.
struct TablePasteChoices {
    BOOL addAttributes = TRUE;
    BOOL replaceAttributes = TRUE;
    BOOL replaceKey = TRUE;
    BOOL addIndexes = TRUE;
    BOOL modifyIndexes = TRUE;
    BOOL deleteMissing = FALSE;
};

// The reference a subscription follows: an object of a model file.
struct SubscriptionReference {
    CString path;
    LONG objectId = 0;
    DWORD modelKey = 0;
};

// The description of a model or of a sub-model; the path, the model type
// and the dates are shown, the rest is edited.
struct ModelDescription {
    CString path;
    CString modelType;
    CTime modified;
    CTime created;
    CString version;
    CString label;
    CString author;
    CString name;
    CString project;
    CString annotation;
    CString notes;
    CString document;
    BOOL isNew = FALSE; // a sub-model being created
};

// What the model print set-up dialog is given by the diagram view and
// gives back to it on OK.
struct ModelPrintSettings {
    // Given: the diagram's bounding box (its top-left corner is the drawing
    // origin) and the view's black-and-white flag.
    CRect bounds;
    BOOL blackAndWhite = FALSE;
    // Given back (and the black-and-white flag).
    int frame = 162; // 162 none, 163 simple, 164 double
    BOOL shadow = FALSE;
    int scale = 1000; // tenths of a percent
    int pageMode = 166; // 166 every page, 167 the pages picked
    CWordArray pages;   // the pages to print, 1-based, row by row
    CPoint from;        // the drawing origin
    CPoint to;          // where the drawing lies on the page grid, in page units
    int columns = 1;    // the page grid
    int rows = 1;
};

// The diagram view as the print set-up dialog sees it.
class CModelPrintSource {
public:
    virtual ~CModelPrintSource() = default;
    // The diagram's bounding box now (asked again after a printer change).
    virtual CRect GetPrintBounds() = 0;
    // Draws the diagram into `dc`, whose mapping the dialog has set.
    virtual void DrawPrintPreview(CDC* dc, BOOL blackAndWhite) = 0;
};

// A modeless progress window the model keeps open while it works: four
// lines it rewrites; "Annuler" sets the program-wide cancel flag. Deleting
// it closes the window.
class CModelProgress {
public:
    virtual ~CModelProgress() = default;
    // Line 0 to 3.
    virtual void SetLine(int line, const CString& text) = 0;
};

class CModelDialogHost {
public:
    // The answers about the objects attached to a deleted one; they are
    // also the deletion modes the attached objects go with.
    enum AttachedAnswer : LONG { kDeleteAttached = 0, kKeepAttached = 1, kDeleteAllAttached = 2 };

    virtual ~CModelDialogHost() = default;

    // The file attached to an object: `path` the one attached now, `folder`
    // where the choice starts, `image` whether it is shown as a picture.
    // No host: kCancel.
    virtual AssociatedFileChoice ChooseAssociatedFile(CWnd* parent, const CString& title, const CString& filter,
                                                      const CString& path, const CString& folder, BOOL image) = 0;

    // A table pasted over another: `choices` come in as proposed and go out
    // as chosen; IDOK or IDCANCEL. No host: IDCANCEL, choices unchanged.
    virtual INT_PTR AskTablePaste(const CString& question, TablePasteChoices& choices) = 0;
    // An entity or relationship pasted over another: what becomes of the
    // existing properties (0 keep, 1 take the pasted description, 2 delete)
    // and of the new ones (0 ignore, 1 add). No host: unchanged.
    virtual void AskPropertiesPaste(const CString& question, int& existing, int& added, BOOL& deleteMissing) = 0;
    // The same about the components of a composite information.
    virtual void AskComponentsPaste(const CString& question, int& existing, int& added) = 0;

    // One object of the candidates (not owned). No host: null.
    virtual CMessageObject* ChooseObject(const CString& caption, const CString& title, CObList& candidates) = 0;

    // What becomes of the objects attached to a deleted one. No host:
    // kKeepAttached.
    virtual LONG AskDeleteAttached(CMessageObject* deleted, CObList& attached) = 0;
    // The attribute of the candidates that replaces a deleted one in the
    // referential links. No host: null.
    virtual CDataItem* ChooseMergeAttribute(CDataItem* deleted, CObList& candidates) = 0;
    // Whether the definition of `first` is copied to the joined `second`;
    // `all` set when every other one is copied too. No host: FALSE.
    virtual BOOL AskCopyAttributeDefinition(CWnd* parent, const CString& first, const CString& second, BOOL& all) = 0;

    // The options of a model kind, written back on OK. No host: FALSE.
    virtual BOOL EditOptionsMCD(COptionsMCD& options) = 0;
    virtual BOOL EditOptionsMLDR(COptionsMLDR& options) = 0;
    virtual BOOL EditOptionsMGA(COptionsMGA& options) = 0;

    // Whether a pasted object subscribes to its origin; `dontPropose` set
    // when the question is not to be asked again. No host: FALSE.
    virtual BOOL AskSubscription(BOOL& dontPropose) = 0;
    // The reference of a subscription among the candidate models. No host: FALSE.
    virtual BOOL ChooseSubscriptionReference(const CStringList& candidates, WORD typeCode, const CString& objectName,
                                             const CString& targetPath, WORD modelKind,
                                             SubscriptionReference& chosen) = 0;

    // The description of the document or of its sub-model (null: the
    // model's own). No host: FALSE, unchanged.
    virtual BOOL EditDescription(CMessageDoc* document, CVuePartielle* subModel, ModelDescription& description) = 0;

    // The type code of a new constraint (13 uniqueness, 14 inter-relationship,
    // 15 on a specialisation). No host: 0.
    virtual WORD ChooseConstraintType(CWnd* parent) = 0;
    // The type code of a new inheritance (17 on entities, 18 on
    // relationships). No host: 0.
    virtual WORD ChooseInheritanceType(CWnd* parent)
    {
        (void)parent;
        return 0;
    }

    // An imported domain whose name the library has already: IDOK replaces
    // it, IDNO keeps the library's, IDYES replaces it and every other one,
    // IDCANCEL stops the import. No host: IDCANCEL.
    virtual int AskDomainReplace(const CString& domainName) = 0;

    // The symbol style sheet on a working copy of `styles`, offering the
    // styles of the model kind (1, 3 or 4) and the own style of `figure`
    // (may be null). On OK each style takes the values of its working copy,
    // the figure's own style its edited values, and the answer is TRUE.
    // No host: FALSE, nothing changed.
    virtual BOOL EditSymbolStyles(CListStylesSymbole& styles, int modelKind, CFigure* figure) = 0;

    // --- Sub-model creation (the new-sub-model dialog of processing models)
    // The name and the template (its name in `modelType`) of a new sub-model
    // of `document`; `name` comes in as proposed, `modelType` as the template
    // proposed (empty: the shown sub-model's). No host: FALSE, unchanged.
    virtual BOOL AskNewSubModel(CMessageDoc* document, CString& name, CString& modelType)
    {
        (void)document;
        (void)name;
        (void)modelType;
        return FALSE;
    }

    // --- Free icons
    // The icon library dialog in choice mode, preset with the category and
    // icon names, which come back as chosen on OK (TRUE). No host: FALSE.
    virtual BOOL ChooseLibraryIcon(CWnd* parent, CString& category, CString& icon)
    {
        (void)parent;
        (void)category;
        (void)icon;
        return FALSE;
    }
    // --- Diagram figures and the diagram's delete command
    // The text of a free text or annotation figure in the annotation text
    // dialog; `captionId` a string id for its caption, -1 its own caption.
    // TRUE on OK with `text` replaced. No host: FALSE, text unchanged.
    virtual BOOL EditAnnotationText(CWnd* parent, CString& text, int captionId)
    {
        (void)parent;
        (void)text;
        (void)captionId;
        return FALSE;
    }
    // Whether the selected model objects are deleted from the model
    // (`choice` 0) or removed from the active sub-model (1): IDOK or
    // IDCANCEL. No host: IDCANCEL, choice unchanged.
    virtual INT_PTR AskDeleteObjects(CWnd* parent, LONG& choice)
    {
        (void)parent;
        (void)choice;
        return IDCANCEL;
    }
    // The confirmation of one object's deletion: kConfirmDelete for an
    // object other sub-models show too, kConfirmRemove for its last figure.
    // Answers kDeleteObject, kRemoveFigure, kIgnoreObject or IDCANCEL;
    // `sameChoice` set when the answer holds for the remaining objects.
    // No host: IDCANCEL, sameChoice unchanged.
    enum ConfirmDeletionKind : UINT { kConfirmDelete = 26051, kConfirmRemove = 25819 };
    enum ConfirmDeletionAnswer : INT_PTR { kDeleteObject = 26013, kRemoveFigure = 26046, kIgnoreObject = 5 };
    virtual INT_PTR ConfirmDeletion(CWnd* parent, UINT kind, CMessageObject* object, BOOL ignoreDisabled,
                                    BOOL& sameChoice)
    {
        (void)parent;
        (void)kind;
        (void)object;
        (void)ignoreDisabled;
        (void)sameChoice;
        return IDCANCEL;
    }
    // The print dialog of a diagram view (the model print set-up), to be
    // owned by the print job in place of its default dialog and run by the
    // print preparation. `settings` come in with the bounds and the
    // black-and-white flag and, when the dialog ends with OK, hold its
    // choices; both `view` and `settings` must outlive the dialog.
    // No host: null (nothing is printed).
    virtual CPrintDialog* CreateModelPrintDialog(CModelPrintSource* view, ModelPrintSettings& settings)
    {
        (void)view;
        (void)settings;
        return nullptr;
    }

    // --- SQL views
    // The SQL view wizard on `view`, opened from its figure `viewFigure` (may
    // be null) shown in `diagramView` (may be null). TRUE when it ended with
    // OK: the view then holds the new definition, written in one undo block.
    // No host: FALSE, the view unchanged.
    virtual BOOL RunSqlViewWizard(CWnd* parent, CVueSQL* view, CFigure* viewFigure, CMessageView* diagramView)
    {
        (void)parent;
        (void)view;
        (void)viewFigure;
        (void)diagramView;
        return FALSE;
    }

    // --- Automatic layout
    // The progress window of a long model operation, its first line string
    // `line1` of the program's table; clears the cancel flag. No host: null.
    virtual CModelProgress* OpenProgress(CWnd* parent, UINT line1)
    {
        (void)parent;
        (void)line1;
        return nullptr;
    }
    // The wizard over the sub-model proposals of the automatic layout
    // (CRecuitGroupe, owned by the caller); `mode` 1 for a new arrangement.
    // IDOK or IDCANCEL. No host: IDCANCEL, proposals unchanged.
    virtual INT_PTR ReviewLayoutProposals(CMessageView* view, int mode, CObList& proposals)
    {
        (void)view;
        (void)mode;
        (void)proposals;
        return IDCANCEL;
    }
    // The options of the automatic layout, kept in the profile. No host: FALSE.
    virtual BOOL EditLayoutOptions(CWnd* parent)
    {
        (void)parent;
        return FALSE;
    }

    // --- Diagram view commands
    // The fill pattern among the drawn cells, opened on `current` (null: no
    // cell chosen); TRUE on OK with the pattern in `chosen` (style and hatch;
    // the colour as it came in). No host: FALSE.
    virtual BOOL ChooseFillPattern(CWnd* parent, const LOGBRUSH* current, LOGBRUSH& chosen)
    {
        (void)parent;
        (void)current;
        (void)chosen;
        return FALSE;
    }
    // The line style among the drawn samples, opened on `current` (null:
    // none); TRUE on OK with the style and width in `chosen`. No host: FALSE.
    virtual BOOL ChooseLineStyle(CWnd* parent, const LOGPEN* current, LOGPEN& chosen)
    {
        (void)parent;
        (void)current;
        (void)chosen;
        return FALSE;
    }
    // The relief and shadow of the selected symbols: `choice` comes in with
    // what the selection shows and goes out as chosen on OK. No host: FALSE.
    struct ReliefShadowChoice {
        BOOL shadowAllowed = FALSE;
        int shadow = 0; // 0 or 1
        BOOL shadowMixed = FALSE;
        BOOL reliefAllowed = FALSE;
        int relief = 0; // 0 none, else the colour set 1-5
        BOOL reliefMixed = FALSE;
    };
    virtual BOOL EditReliefShadow(CWnd* parent, ReliefShadowChoice& choice)
    {
        (void)parent;
        (void)choice;
        return FALSE;
    }
    // Whether the selected figures keep their appearance (`keep` comes in as
    // proposed). No host: FALSE, unchanged.
    virtual BOOL ChooseKeepAspect(CWnd* parent, BOOL& keep)
    {
        (void)parent;
        (void)keep;
        return FALSE;
    }
    // Whether the exit conditions of the selected activities are shown
    // (`shown` comes in as proposed). No host: FALSE, unchanged.
    virtual BOOL ChooseExitConditionsShown(CWnd* parent, BOOL& shown)
    {
        (void)parent;
        (void)shown;
        return FALSE;
    }
    // The display options of the document, opened on scope 1 (the model),
    // 2 (the shown sub-model) or 3 (its selected figures); the dialog applies
    // what the user changed on OK (TRUE). No host: FALSE.
    virtual BOOL EditDisplayOptions(CWnd* parent, CMessageDoc* document, int scope)
    {
        (void)parent;
        (void)document;
        (void)scope;
        return FALSE;
    }
    // A new password for the model named `modelName`, typed twice; TRUE on OK
    // with the typed text in `password`, which the caller hands to the
    // document at once. No host: FALSE.
    virtual BOOL AskNewModelPassword(CWnd* parent, const CString& modelName, CString& password)
    {
        (void)parent;
        (void)modelName;
        (void)password;
        return FALSE;
    }
    // How a protected model is unprotected: 0 cancelled, 1 for the session,
    // 2 for good. No host: 0.
    virtual int ChooseUnprotection(CWnd* parent)
    {
        (void)parent;
        return 0;
    }
    // The model's password typed and checked against the document's stored
    // form; TRUE only when it matched. No host: FALSE.
    virtual BOOL AskModelPassword(CWnd* parent, CMessageDoc* document)
    {
        (void)parent;
        (void)document;
        return FALSE;
    }
    // The global volume of the model (in thousands): the six numbers as
    // shown, estimated then computed for the first row, the second row and
    // the total; `tablesOnly` hides the second row and names the first one
    // after the tables. No host: nothing shown.
    struct ModelVolumeTexts {
        CString firstEstimated, firstComputed;
        CString secondEstimated, secondComputed;
        CString totalEstimated, totalComputed;
        BOOL tablesOnly = FALSE;
    };
    virtual void ShowModelVolume(CWnd* parent, const ModelVolumeTexts& volumes)
    {
        (void)parent;
        (void)volumes;
    }

    // The workspace's six typologies in their dialog. No host: nothing.
    virtual void EditTypologies(CWnd* parent) { (void)parent; }

    // --- External tools
    // The arguments of a tool that asks for them at each start, typed into
    // an empty field; TRUE on OK (the text may be empty). No host: FALSE.
    virtual BOOL AskToolArguments(CWnd* parent, CString& arguments)
    {
        (void)parent;
        (void)arguments;
        return FALSE;
    }

    // --- Protected files at their opening
    // The password of the protected file at `path`, checked against its
    // stored form `storedPassword` until it matches or the user cancels;
    // TRUE only when it matched. No host: FALSE.
    virtual BOOL AskFilePassword(CWnd* parent, const CString& path, const CString& storedPassword)
    {
        (void)parent;
        (void)path;
        (void)storedPassword;
        return FALSE;
    }

    // --- Text editor
    // The tab width in characters, in its dialog (1 to 16; a changed width
    // is kept in the profile); TRUE on OK. No host: FALSE.
    virtual BOOL EditTabWidth(CWnd* parent, UINT& width)
    {
        (void)parent;
        (void)width;
        return FALSE;
    }
    // The printed header and footer, in the page setup (what changed is
    // kept in the profile); TRUE on OK. No host: FALSE.
    virtual BOOL EditPageSetup(CWnd* parent, CString& header, CString& footer)
    {
        (void)parent;
        (void)header;
        (void)footer;
        return FALSE;
    }

    // --- Links to files
    // The check of the files `document` links to: silent, nothing is shown
    // while every file is there. The dialog's answer (IDOK when nothing was
    // shown). No host: IDOK.
    virtual INT_PTR CheckModelLinks(CWnd* parent, CMessageDoc* document, BOOL silent)
    {
        (void)parent;
        (void)document;
        (void)silent;
        return IDOK;
    }

    // --- Authors
    // The author replacement dialog on `document`: on "&Remplacer" the objects
    // of the old author go to the new one in one undo block. No host: nothing.
    virtual void ChangeAuthors(CWnd* parent, CMessageDoc* document)
    {
        (void)parent;
        (void)document;
    }

    // --- Generation of a logical model
    // The options of the passage to the logical model in their dialog, the
    // profile named `checkProfileName` selected first; on OK every option of
    // `options` takes the dialog's value (the profile chosen as its
    // `checkProfile`) and TRUE is answered; after Cancel `options` is as it
    // was. No host: FALSE.
    virtual BOOL EditLogicalModelGeneration(CWnd* parent, CTransformationMCDMLD& options,
                                            const CString& checkProfileName)
    {
        (void)parent;
        (void)options;
        (void)checkProfileName;
        return FALSE;
    }

    // --- External views
    // The content dialog of the external view `externalView`, its model shown
    // by `view` (may be null); the changes are made at once and undone by
    // Cancel. IDOK or IDCANCEL. No host: IDCANCEL, nothing changed.
    virtual INT_PTR EditExternalViewContent(CWnd* parent, CMessageView* view, CMessageObject* externalView)
    {
        (void)parent;
        (void)view;
        (void)externalView;
        return IDCANCEL;
    }

    // --- Rebuild of referential links
    // The references assistant: how key attribute names are matched (0
    // prefixes, 1 suffixes, 2 neither) and whether stripped names are put
    // back; the dialog starts from the values the profile keeps and keeps
    // the chosen ones. TRUE on OK with both given back. No host: FALSE.
    virtual BOOL AskReverseReferences(CWnd* parent, int& match, BOOL& keepCodes)
    {
        (void)parent;
        (void)match;
        (void)keepCodes;
        return FALSE;
    }

    // --- States of processing models
    // What the state choice is given and gives back: the three parts of the
    // state's name ("object.state type.state"), its description, the kind of
    // its object (0 free object, 1 entity, 2 relationship, 5 table) and the
    // two display flags of its figure.
    struct StateChoice {
        CString object;
        CString stateType;
        CString state;
        CString description;
        short objectKind = 1;
        BOOL allowExisting = FALSE; // an existing state of the model is an answer
        BOOL showType = FALSE;
        BOOL showDescription = FALSE;
        CMessageObject* found = nullptr; // the model's state of the chosen name, if any
    };
    // The state choice dialog over the view's model; TRUE on OK with
    // `choice` as chosen. No host: FALSE, unchanged.
    virtual BOOL ChooseState(CMessageView* view, StateChoice& choice)
    {
        (void)view;
        (void)choice;
        return FALSE;
    }

    // --- Links between activities
    // Whether a link drawn between two activities is a chaining or a flow:
    // `flow` comes preset and goes back as chosen, `dontShowAgain` starts
    // clear and goes back ticked or not. TRUE on OK. No host: FALSE (the
    // link is abandoned), unchanged.
    virtual BOOL ChooseActivityLinkKind(CWnd* parent, BOOL& flow, BOOL& dontShowAgain)
    {
        (void)parent;
        (void)flow;
        (void)dontShowAgain;
        return FALSE;
    }

    // --- Processing-model types
    // The types dialog on the standard list (edited only when
    // `standardEditable`) and on `current`'s own list (null: none); the lock
    // holder goes through it and back. TRUE when the standard list changed
    // (the caller then saves it). No host: FALSE.
    virtual BOOL EditProcessingTemplates(CWnd* parent, CListModelesTraitement& standard, CMessageDoc* current,
                                         BOOL standardEditable, CFile*& lockHolder)
    {
        (void)parent;
        (void)standard;
        (void)current;
        (void)standardEditable;
        (void)lockHolder;
        return FALSE;
    }

    // --- Domain library
    // The library dialog on the working copy `working`, which the caller
    // takes over on IDOK. No host: IDCANCEL, unchanged.
    virtual INT_PTR EditDomainLibrary(CListDomaines& working)
    {
        (void)working;
        return IDCANCEL;
    }

    // --- External views
    // The external views dialog of the diagram view's model. IDOK when
    // something changed there. No host: IDCANCEL.
    virtual INT_PTR EditExternalViews(CMessageView* view)
    {
        (void)view;
        return IDCANCEL;
    }
    // The external view a processing-model object (message, state, return
    // link) stands for, in the association dialog; IDOK when its reference
    // was set or cleared. No host: IDCANCEL.
    virtual INT_PTR AssociateExternalView(CWnd* parent, CMessageObject* object)
    {
        (void)parent;
        (void)object;
        return IDCANCEL;
    }

    // --- Table definition
    // The table definition sheet on `table`, opened from `tableFigure` (may
    // be null) shown by `view`, on tab `firstTab` (0 attributes, 1 primary
    // key, 2 foreign keys, 3 indexes; -1 the first); `namesToSelect` (may be
    // null) names the attributes to select on the attribute tab. The tabs
    // change the model at once, inside the caller's undo block. IDOK once
    // something changed or on OK, else IDCANCEL. No host: IDCANCEL.
    virtual INT_PTR EditTableDefinition(CWnd* parent, CMessageView* view, CMessageObject* table, CFigure* tableFigure,
                                        int firstTab, const CStringList* namesToSelect)
    {
        (void)parent;
        (void)view;
        (void)table;
        (void)tableFigure;
        (void)firstTab;
        (void)namesToSelect;
        return IDCANCEL;
    }

    // --- Reference joins of logical models
    // The manual pairing of the link's couples: the parent table's key
    // attributes with the child table's (tables and link as CTable and
    // CPatteCle). IDOK when the couples were applied or needed nothing.
    // No host: IDCANCEL, nothing changed.
    virtual INT_PTR EditReferenceJoin(CWnd* parent, CMessageObject* parentTable, CMessageObject* childTable,
                                      CMessageObject* link)
    {
        (void)parent;
        (void)parentTable;
        (void)childTable;
        (void)link;
        return IDCANCEL;
    }

    // --- User types
    // The user types dialog of the view's model, which writes the types back
    // and propagates them itself on OK. No host: nothing.
    virtual void EditUserTypes(CMessageView* view) { (void)view; }

    // --- Rules
    // What the rules dialog opens on: no object lists every rule; with one,
    // the rules using it (in trigger or CHECK mode for a table's user
    // triggers or CHECK constraints); `selected` is chosen on opening.
    struct RulesRequest {
        CMessageObject* object = nullptr;
        BOOL triggers = FALSE;
        BOOL checkConstraints = FALSE;
        CMessageObject* selected = nullptr;
    };
    // The rules dialog over the view's model, inside the caller's undo
    // block: IDOK when it changed something. No host: IDCANCEL.
    virtual INT_PTR EditRules(CMessageView* view, const RulesRequest& request)
    {
        (void)view;
        (void)request;
        return IDCANCEL;
    }

    // --- Rules of processing models
    // The rule association dialog: on `rule` (rule mode), or on the rules
    // linked to `activity` or to `contextRule` (context mode; the others
    // null). In rule mode IDOK gives in `resultFigure` the figure of an
    // existing rule to show instead of the rule, or null. No host: IDCANCEL.
    virtual INT_PTR AssociateRule(CWnd* parent, CMessageObject* rule, CMessageObject* activity,
                                  CMessageObject* contextRule, CFigure** resultFigure)
    {
        (void)parent;
        (void)rule;
        (void)activity;
        (void)contextRule;
        (void)resultFigure;
        return IDCANCEL;
    }

    // --- Properties and informations
    // The property and information list over `document` shown by `view`
    // (may be null): the properties of `owner` (an entity or relationship)
    // shown by `ownerFigure` (may be null), or without an owner the model's
    // informations; the items named in `namesToSelect` (may be null) are
    // selected at opening and those created come back in `created` (may be
    // null). It changes the model at once, inside the caller's undo block.
    // IDOK once something changed, else IDCANCEL. No host: IDCANCEL.
    virtual INT_PTR EditDataItems(CWnd* parent, CMessageView* view, CMessageDoc* document, CMessageObject* owner,
                                  CFigure* ownerFigure, const CStringList* namesToSelect, CObList* created)
    {
        (void)parent;
        (void)view;
        (void)document;
        (void)owner;
        (void)ownerFigure;
        (void)namesToSelect;
        (void)created;
        return IDCANCEL;
    }

    // --- States of data objects
    // The state type of `item`'s owner to fill from the item's coded values,
    // among `stateTypes` (CTypeEtat, not owned), the one named like the item
    // proposed. IDOK with `chosen` (null when none was selected), else
    // IDCANCEL. No host: IDCANCEL.
    virtual INT_PTR ChooseStateTypeToFill(CWnd* parent, CDataItem* item, CObList& stateTypes, CObject*& chosen)
    {
        (void)parent;
        (void)item;
        (void)stateTypes;
        chosen = nullptr;
        return IDCANCEL;
    }
    // The processing models of the workspace's project that `object`'s
    // states are updated from: TRUE on OK with `models` (the project's
    // CDocumentHeader, not owned). No host: FALSE.
    virtual BOOL ChooseStateUpdateModels(CWnd* parent, CMessageObject* object, CObList& models)
    {
        (void)parent;
        (void)object;
        (void)models;
        return FALSE;
    }

    // --- Decomposition of activities and domains
    // What the decomposition dialog gives back on OK.
    struct DecompositionChoice {
        CMessageDoc* target = nullptr;      // none: a new processing model of the project
        CString modelType;                  // the chosen processing-model type's name
        CString subModelName;               // for a new detail sub-model
        CVuePartielle* existing = nullptr;  // the existing sub-model chosen, or none
        CStringList activities;             // the detail activities to generate
    };
    // The decomposition of the object of `figure`, shown in `document`; the
    // dialog may remove an existing decomposition itself. TRUE on OK with
    // `choice` filled. No host: FALSE.
    virtual BOOL ChooseDecomposition(CWnd* parent, CMessageDoc* document, CFigure* figure, DecompositionChoice& choice)
    {
        (void)parent;
        (void)document;
        (void)figure;
        (void)choice;
        return FALSE;
    }

    // --- Rule definition
    // The definition sheet of the management rule `rule` for `view` (may be
    // null), opened from `figure` (may be null), its rules page offering
    // `rules` (null: every management rule of the rule's model). The pages
    // change the model inside the caller's undo block. IDOK when the rule
    // changed. No host: IDCANCEL.
    virtual INT_PTR EditRuleDefinition(CWnd* parent, CMessageView* view, CMessageObject* rule, CFigure* figure,
                                       CObList* rules)
    {
        (void)parent;
        (void)view;
        (void)rule;
        (void)figure;
        (void)rules;
        return IDCANCEL;
    }

    // --- Activities
    // The actions of an activity on the objects of a data view, on the
    // data-view link (a CPatteSousSchema), inside the caller's undo block.
    // Not shown when the link cannot reach its data view. IDOK when the
    // items went back to the link. No host: IDCANCEL.
    virtual INT_PTR EditDataViewActions(CWnd* parent, CMessageObject* link)
    {
        (void)parent;
        (void)link;
        return IDCANCEL;
    }
    // The emission conditions of an activity (a CActivite), written back in
    // one undo block on OK. `name` comes in as the condition to select and
    // goes out as the name field's text at OK; with `stayOpen`, an OK that
    // creates or renames from the typed name keeps the dialog open. IDOK or
    // IDCANCEL. No host: IDCANCEL, `name` unchanged.
    virtual INT_PTR EditEmissionConditions(CWnd* parent, CMessageObject* activity, CString& name, BOOL stayOpen)
    {
        (void)parent;
        (void)activity;
        (void)name;
        (void)stayOpen;
        return IDCANCEL;
    }

    // --- File dialogs
    // The file to save under: the save dialog titled `title`, with `filter`
    // ("label|patterns|...||"), `extension` added to a name typed without
    // one, `proposed` as the name and `folder` where it opens; replacing a
    // file asks first. TRUE on OK with `path` and the filter chosen in
    // `filterIndex` (from 1). No host: FALSE, unchanged.
    virtual BOOL ChooseFileToSave(const CString& title, const CString& filter, const CString& extension,
                                  const CString& proposed, const CString& folder, CString& path, int& filterIndex)
    {
        (void)title;
        (void)filter;
        (void)extension;
        (void)proposed;
        (void)folder;
        (void)path;
        (void)filterIndex;
        return FALSE;
    }
    // An existing file to open: the open dialog titled `title`, with
    // `filter`. TRUE on OK with `path`. No host: FALSE, unchanged.
    virtual BOOL ChooseFileToOpen(const CString& title, const CString& filter, CString& path)
    {
        (void)title;
        (void)filter;
        (void)path;
        return FALSE;
    }
};

// Null when none is installed.
CModelDialogHost* GetModelDialogHost();
// Returns the previous one.
CModelDialogHost* SetModelDialogHost(CModelDialogHost* host);
