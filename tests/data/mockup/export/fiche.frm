VERSION 5.00
Begin VB.Form FICHE
   Caption         =   ""
   ClientHeight    =   9000
   ClientLeft      =   0
   ClientTop       =   0
   ClientWidth     =   12000
   MaxButton       =   0   'False
   MinButton       =   0   'False
   BeginProperty Font
      Name            =   "MS Sans Serif"
      Size            =   8
      Charset         =   0
      Weight          =   400
      Underline       =   0   'False
      Italic          =   0   'False
      Strikethrough   =   0   'False
   EndProperty
   ScaleMode       =   3  'Pixel
   Begin VB.Label lbl_NOM
      Caption         =   "Nom"
      BackColor       =   &H00C0C0C0&
      ForeColor       =   &H00000000&
      Height          =   300
      Left            =   150
      Top             =   150
      Width           =   750
   End
   Begin VB.TextBox edt_NOM
      Text            =   ""
      BackColor       =   &H00FFFFFF&
      ForeColor       =   &H00000000&
      DataField       =   "NOM"
      Height          =   300
      Left            =   1050
      TabIndex        =   0
      Top             =   150
      Width           =   3150
   End
   Begin VB.CheckBox chk_ACTIF
      Caption         =   "Actif"
      BackColor       =   &H00C0C0C0&
      ForeColor       =   &H00000000&
      DataField       =   "ACTIF"
      Height          =   300
      Left            =   150
      TabIndex        =   1
      Top             =   600
      Width           =   1650
   End
End
Attribute VB_Name = "FICHE"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
