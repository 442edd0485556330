VERSION 5.00
Object = "{CDE57A43-8B86-11D0-B3C6-00A0C90AEA82}#1.0#0"; ""
Begin VB.Form CLIENT
   Caption         =   "Fiche client"
   ClientHeight    =   4500
   ClientLeft      =   0
   ClientTop       =   0
   ClientWidth     =   6000
   BackColor       =   &H00FFFFFF&
   MaxButton       =   0   'False
   MinButton       =   0   'False
   ScaleMode       =   3  'Pixel
   Begin VB.Label lbl_NOM
      Caption         =   "Nom <""&""> été"
      ForeColor       =   &H000000FF&
      BeginProperty Font
         Name            =   "Arial"
         Size            =   10
         Charset         =   0
         Weight          =   700
         Underline       =   0   'False
         Italic          =   0   'False
         Strikethrough   =   0   'False
      EndProperty
      Height          =   240
      Left            =   150
      Top             =   150
      Width           =   750
   End
   Begin VB.TextBox edt_NOM
      Text            =   "Dupont"
      Locked          =   -1  'True
      DataField       =   "NOM"
      ToolTipText     =   "Le nom du client"
      Height          =   300
      Left            =   1050
      TabIndex        =   0
      Top             =   150
      Width           =   3150
   End
   Begin VB.OptionButton opt_ETAT_1
      Caption         =   "Actif"
      Height          =   300
      Left            =   150
      TabIndex        =   1
      Top             =   600
      Width           =   1650
   End
   Begin VB.OptionButton opt_ETAT_2
      Caption         =   "Inactif"
      Height          =   300
      Left            =   150
      TabIndex        =   2
      Top             =   900
      Width           =   1650
   End
   Begin VB.ComboBox cbo_PAYS
      Text            =   ""
      Height          =   300
      Left            =   2250
      Top             =   600
      Width           =   2250
   End
   Begin VB.ListBox lst_VILLES
      Height          =   750
      Left            =   2250
      Top             =   1050
      Width           =   2250
   End
   Begin VB.PictureBox img_PHOTO
      Height          =   1200
      Left            =   4650
      Top             =   150
      Width           =   1200
   End
   Begin VB.CheckBox chk_ACTIF
      Caption         =   "Actif"
      Height          =   300
      Left            =   150
      Top             =   1950
      Width           =   1650
   End
   Begin MSDataGridLib.DataGrid grd_COMMANDE
      Height          =   1350
      Left            =   150
      Top             =   2400
      Width           =   5700
      BeginProperty Column00
         DataField       =   "NUM"
         Caption         =   "Numéro"
         Width           =   1350
      EndProperty
      BeginProperty Column01
         DataField       =   "DATE_CDE"
         Caption         =   "Date"
         Width           =   2700
      EndProperty
   End
   Begin VB.CommandButton btn_OK
      Caption         =   "O""K"
      Default         =   -1  'True
      Height          =   450
      Left            =   4500
      Top             =   3900
      Width           =   1350
   End
End
Attribute VB_Name = "CLIENT"
Attribute VB_GlobalNameSpace = False
Attribute VB_Creatable = False
Attribute VB_PredeclaredId = True
Attribute VB_Exposed = False
Dim compteur

Private Sub Form_Load()
compteur = 0
End Sub

Private Sub btn_OK_Click()
MsgBox "</script>"
End Sub

Private Sub Form_Initialize()
    cbo_PAYS.AddItem "France"
    cbo_PAYS.ItemData(cbo_PAYS.NewIndex) = 1
    cbo_PAYS.AddItem "Belgique"
    cbo_PAYS.ItemData(cbo_PAYS.NewIndex) = 2
    lst_VILLES.AddItem "Paris"
    lst_VILLES.AddItem "Lyon"
    Set img_PHOTO.Picture = LoadPicture(App.Path & "\CLIENT_img_PHOTO.BMP")
End Sub
