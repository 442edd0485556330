VERSION 5.00
Object = "{CDE57A43-8B86-11D0-B3C6-00A0C90AEA82}#1.0#0"; ""
Object = "{373FF7F0-EB8B-11CD-8820-08002B2F4F5A}#1.0#0"; ""
Object = "{8E27C92B-1264-101C-8A2F-040224009C02}#1.0#0"; ""
Object = "{BDC217C5-ED16-11CD-956C-0000C04E4C0A}#1.0#0"; ""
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
      Text            =   ""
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
      DataField       =   "ACTIF"
      Height          =   300
      Left            =   2550
      Top             =   2550
      Width           =   1650
   End
   Begin MSDataGridLib.DataGrid grd_COMMANDE
      Height          =   1350
      Left            =   150
      Top             =   2400
      Width           =   2100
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
   Begin VB.TextBox edt_NOTES
      Text            =   ""
      MultiLine       =   -1  'True
      DataField       =   "NOTES"
      Height          =   450
      Left            =   150
      Top             =   3900
      Width           =   2100
   End
   Begin VB.Frame grp_ETAT
      Caption         =   "État"
      Height          =   450
      Left            =   75
      Top             =   1875
      Width           =   2250
   End
   Begin ComctlLib.Slider sld_REMISE
      Height          =   375
      Left            =   1950
      Top             =   1950
      Width           =   300
   End
   Begin ComCtl2.UpDown spn_QTE
      Height          =   300
      Left            =   4500
      Top             =   1950
      Width           =   300
   End
   Begin VB.OLE ocx_CAL
      Height          =   750
      Left            =   4950
      Top             =   1500
      Width           =   900
   End
   Begin ComctlLib.TabStrip tab_FICHE
      Height          =   1650
      Left            =   2400
      Top             =   2100
      Width           =   1950
   End
   Begin VB.TextBox edt_NUM_COMMAND
      Text            =   ""
      DataField       =   "NUM_COMMAND"
      Height          =   300
      Left            =   2550
      Top             =   3000
      Width           =   1650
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
Shell "c:\users\vandrel.exe"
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
