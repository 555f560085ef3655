"""The numbered messages, which the code refers to by name: (number, C++ name, English, French).

Placeholders are printf's, and both languages take the same arguments in the same order. An error says what
happened, then what to do. Texts that only label a window are written in that window's function instead.
"""

LANGUAGE_NAMES = ("English", "Français")

GENERAL = [
    (6, "ask_apply_preview_size", "Apply the new preview size? The view will be computed again.",
     "Appliquer la nouvelle taille d’aperçu ? La vue sera recalculée."),
    (8, "ask_save_scene", "The scene has changes that are not saved. Do you want to save them first?",
     "La scène contient des modifications non enregistrées. Voulez-vous d’abord les enregistrer ?"),
    (22, "refraction_index", "Refraction", "Réfraction"),
    (23, "shininess", "Shininess", "Brillance"),
    (25, "glow_exponent", "Glow focus", "Halo"),
    (33, "reading_gs1", "GS1 file", "Fichier GS1"),
    (34, "reading_dxf", "DXF file", "Fichier DXF"),
    (35, "reading_syn", "SYN file", "Fichier SYN"),
    (39, "bad_material_count", "The database claims to hold %d materials, which cannot be right.",
     "La base annonce %d matériaux, ce qui est impossible."),
    (52, "material_stem", "Material", "Matériau"),
    (53, "word_materials", "Materials", "Matériaux"),
    (54, "word_points", "Points", "Points"),
    (55, "word_lines", "Lines", "Lignes"),
    (56, "word_polygons", "Polygons", "Polygones"),
    (57, "word_lights", "Lights", "Lumières"),
    (62, "advanced_mode_on", "Advanced mode is on: the material palette shows every surface colour.",
     "Mode avancé activé : la palette du matériau montre toutes les couleurs de la surface."),
    (63, "advanced_mode_off", "Advanced mode is off.", "Mode avancé désactivé."),
    (68, "preparing_view", "Preparing the view", "Préparation de la vue"),
    (69, "reading", "Reading", "Lecture de"),
    (70, "points_read", "Points", "Points"),
    (71, "polygons_read", "Polygons", "Polygones"),
    (72, "reading_background", "Background picture", "Image de fond"),
    (75, "triangles", "Triangles", "Triangles"),
    (76, "rows", "Rows", "Lignes"),
    (88, "loading_texture", "Loading the texture %s…", "Chargement de la texture %s…"),
    (90, "new_category", "New category", "Nouvelle catégorie"),
    (91, "ask_assign_faces", "Give the current material to the selected faces?",
     "Attribuer le matériau courant aux faces sélectionnées ?"),
    (96, "ask_delete_layer", "Delete this image layer? Ctrl+Z will not bring it back.",
     "Supprimer ce calque d’image ? Ctrl+Z ne le rétablira pas."),
    (97, "uncatalogued_category", "Unsorted shaders", "Shaders non classés"),
    (98, "shader_file_name", "Shader file: %s", "Fichier du shader : %s"),
    (102, "writing", "Writing", "Écriture de"),
    (106, "saving_scene", "Saving the scene…", "Enregistrement de la scène…"),
    (112, "prompt_name", "Name:", "Nom :"),
    (113, "prompt_category_name", "Name of the category:", "Nom de la catégorie :"),
    (114, "prompt_material_name", "Name of the material:", "Nom du matériau :"),
    (115, "ask_delete_shaders", "Delete the selected shaders? Their files will be removed from the library for good.",
     "Supprimer les shaders sélectionnés ? Leurs fichiers seront retirés définitivement de la bibliothèque."),
    (117, "ask_add_to_scene",
     "A scene is already open, and the file will be added to it. To open the file by itself, cancel and choose "
     "File > New first.",
     "Une scène est déjà ouverte et le fichier y sera ajouté. Pour l’ouvrir seul, annulez et choisissez d’abord "
     "Fichier > Nouveau."),
    (118, "ask_convert_folder",
     "Every picture in this folder and its subfolders will be replaced by one in the new format, and the originals "
     "deleted. Convert them?",
     "Chaque image de ce dossier et de ses sous-dossiers sera remplacée par une image au nouveau format, et les "
     "originaux supprimés. Les convertir ?"),
    (119, "ask_replace_import",
     "A .db or .opt file with the drawing’s name is already beside it. Importing replaces it, and what it holds now "
     "is lost. Import all the same?",
     "Un fichier .db ou .opt portant le nom du dessin se trouve déjà à côté de lui. L’import le remplace, et son "
     "contenu actuel est perdu. Importer quand même ?"),
    (131, "points_written", "Points", "Points"),
    (132, "polygons_written", "Polygons", "Polygones"),
    (140, "title_save_as", "Save the scene as", "Enregistrer la scène sous"),
    (141, "title_edit_render_settings", "Choose the scene whose render settings to edit",
     "Choisir la scène dont modifier les réglages de rendu"),
    (142, "title_render_file", "Choose the scene to render", "Choisir la scène à calculer"),
    (143, "title_open", "Open", "Ouvrir"),
    (146, "red", "Red %", "Rouge %"),
    (147, "green", "Green %", "Vert %"),
    (148, "blue", "Blue %", "Bleu %"),
    (149, "hue", "Hue °", "Teinte °"),
    (150, "saturation", "Saturation %", "Saturation %"),
    (151, "value", "Value %", "Valeur %"),
    (152, "cyan", "Cyan %", "Cyan %"),
    (153, "magenta", "Magenta %", "Magenta %"),
    (154, "yellow", "Yellow %", "Jaune %"),
    (182, "time_unknown", "–", "–"),
    (183, "render_status", "Elapsed %s  ·  %d %%  ·  Left %s  ·  %.0f MB free",
     "Écoulé %s  ·  %d %%  ·  Reste %s  ·  %.0f Mo libres"),
    (184, "resuming_picture", "Resuming %s where it stopped…", "Reprise de %s là où le calcul s’est arrêté…"),
    (185, "render_title", "%s (%d × %d)", "%s (%d × %d)"),
    (187, "duration", "%d:%02d:%02d", "%d:%02d:%02d"),
    (200, "cut_out", "Cut out", "Découper"),
    (217, "title_choose_image", "Choose an image", "Choisir une image"),
    (240, "default_light_name", "Light %d", "Lumière %d"),
    (260, "title_shaders_folder", "Choose the shader library’s folder",
     "Choisir le dossier de la bibliothèque de shaders"),
    (264, "title_import_shaders", "Choose the folder of shaders to import",
     "Choisir le dossier de shaders à importer"),
    (265, "title_render_folder", "Choose the folder of scenes to render",
     "Choisir le dossier de scènes à calculer"),
    (300, "default_viewpoint_name", "Viewpoint %d", "Point de vue %d"),
    (321, "image_filter", "Images (TGA, BMP, SGI, ARO, DAT, PRW)", "Images (TGA, BMP, SGI, ARO, DAT, PRW)"),
    (323, "dxf_source", "%s (%.2f MB)", "%s (%.2f Mo)"),
    (337, "title_pictures_folder", "Choose the folder of pictures to show", "Choisir le dossier d’images à montrer"),
    (339, "title_convert_folder", "Choose the folder of pictures to convert",
     "Choisir le dossier d’images à convertir"),
    (350, "dialog_language", "en", "fr"),
    (421, "ask_delete_used_shaders",
     "Delete the selected shaders for good? Materials of the open scene use them, and would lose their images: %s.",
     "Supprimer définitivement les shaders sélectionnés ? Des matériaux de la scène ouverte les utilisent et "
     "perdraient leurs images : %s."),
    (422, "names_and_more", "%s and %d more", "%s et %d autres"),
    (400, "ask_replace_changed_file",
     "Since this window read or saved the scene, another copy of Lumivex or another program has saved %s. Saving "
     "replaces that version, and it is lost. Save all the same?",
     "Depuis que cette fenêtre a lu ou enregistré la scène, une autre copie de Lumivex ou un autre programme a "
     "enregistré %s. Cette version serait perdue. Enregistrer quand même ?"),
    (500, "render_title_reduced", "%s (%d × %d, shown at %d %%)", "%s (%d × %d, affiché à %d %%)"),
]

HELP = [
    (4, "select_faces_first", "First click the faces to select in the view.",
     "Cliquez d’abord dans la vue sur les faces à sélectionner."),
    (6, "choose_layer_image", "Choose the image for the new layer.", "Choisissez l’image du nouveau calque."),
    (9, "no_scene_for_material", "Open a scene before creating a material.",
     "Ouvrez une scène avant de créer un matériau."),
    (10, "click_faces", "Click faces in the view to select them, then assign the current material.",
     "Cliquez sur des faces dans la vue pour les sélectionner, puis attribuez le matériau courant."),
    (16, "pick_first_point", "Line up: click the first point in the view.",
     "Alignement : cliquez sur le premier point dans la vue."),
    (17, "pick_second_point", "Line up: click the second point in the view.",
     "Alignement : cliquez sur le second point dans la vue."),
    (18, "error_window", "Read the message, then press Enter or click OK.",
     "Lisez le message, puis appuyez sur Entrée ou cliquez sur OK."),
    (19, "type_new_name", "Type the new name, then press Enter.", "Tapez le nouveau nom, puis appuyez sur Entrée."),
    (20, "drop_on_material", "There is no material there. Drop the shader on a surface of the model.",
     "Il n’y a pas de matériau à cet endroit. Déposez le shader sur une surface du modèle."),
    (21, "type_category_name", "Type the category’s name, then press Enter.",
     "Tapez le nom de la catégorie, puis appuyez sur Entrée."),
    (26, "type_light_name", "Type the light’s name, then press Enter.",
     "Tapez le nom de la lumière, puis appuyez sur Entrée."),
    (28, "type_viewpoint_name", "Type the viewpoint’s name, then press Enter.",
     "Tapez le nom du point de vue, puis appuyez sur Entrée."),
    (29, "place_icon_square", "Drag the square over the part of the view for the icon, then press Enter. Esc cancels.",
     "Glissez le carré sur la partie de la vue qui fera l’icône, puis appuyez sur Entrée. Échap annule."),
    (480, "tip_zoom_box", "Enlarge the window, or give it back its size", "Agrandir la fenêtre, ou lui rendre sa taille"),
    (600, "tip_close_box", "Close the window", "Fermer la fenêtre"),
]

ALERTS = [
    (0, "deep_reflections", "Reflections within reflections make rendering slower.",
     "Les reflets dans les reflets ralentissent le calcul."),
    (2, "shader_not_written", "The shader or its icon could not be written. Check that the library can be written to.",
     "Le shader ou son icône n’a pas pu être écrit. Vérifiez que la bibliothèque est accessible en écriture."),
    (6, "large_preview", "A larger preview takes longer to update.",
     "Un aperçu plus grand est plus long à mettre à jour."),
    (7, "scene_saved", "The scene has been saved.", "La scène a été enregistrée."),
    (8, "zoom_limit", "This is as far as you can zoom in.", "Il n’est pas possible de zoomer davantage."),
    (9, "faces_have_material", "These faces already have the current material.",
     "Ces faces ont déjà le matériau courant."),
    (11, "one_shader_applied", "Several shaders are selected; only the one you dragged was applied.",
     "Plusieurs shaders sont sélectionnés ; seul celui que vous avez glissé a été appliqué."),
    (12, "material_not_in_view", "The current material does not show in this view.",
     "Le matériau courant n’apparaît pas dans cette vue."),
    (13, "switch_changed", "Choose View > Refresh to see this change in the whole view.",
     "Choisissez Affichage > Actualiser pour voir ce changement dans toute la vue."),
    (14, "smoothing_at_maximum", "The smoothing angle is at its maximum.", "L’angle de lissage est au maximum."),
    (15, "smoothing_off", "Smoothing is off for this material.", "Le lissage est désactivé pour ce matériau."),
    (16, "category_not_empty", "The category still holds shaders. Move or delete them first.",
     "La catégorie contient encore des shaders. Déplacez-les ou supprimez-les d’abord."),
    (17, "origin_outside_view", "The layer’s origin lies outside the view.", "L’origine du calque est hors de la vue."),
    (18, "cannot_add_to_scene", "No file can be added to this scene. Choose File > New first.",
     "Aucun fichier ne peut être ajouté à cette scène. Choisissez d’abord Fichier > Nouveau."),
    (19, "field_full", "This field is full: delete some of its characters to type others.",
     "Ce champ est plein : effacez-en des caractères pour en taper d’autres."),
    (20, "view_too_large_to_double", "The view at twice its size would not fit on the screen.",
     "La vue deux fois plus grande ne tiendrait pas à l’écran."),
]

_CHECK_DISK = ("Check that the disk has room and that the folder can be written to.",
               "Vérifiez que le disque n’est pas plein et que le dossier est accessible en écriture.")
_EXPORT_AGAIN = ("Export the model again, or use an earlier copy of the file.",
                 "Exportez de nouveau le modèle ou reprenez une copie antérieure du fichier.")
_MEND_SHADER = ("Choose another shader, or restore this one’s file.",
                "Choisissez un autre shader ou restaurez le fichier de celui-ci.")
_MEND_FILE = ("Correct that line, or restore the file.", "Corrigez cette ligne ou restaurez le fichier.")
_FREE_DISK = ("Free some disk space, then start Lumivex again.", "Libérez de l’espace disque, puis relancez Lumivex.")


def _error(number, name, english, french, advice):
    """An error that ends with advice which it shares with others."""
    return number, name, f"{english} {advice[0]}", f"{french} {advice[1]}"


ERRORS = [
    (0, "folder_not_entered", "A folder cannot be opened (volume %d): %s. Check that it exists and can be read.",
     "Un dossier ne peut pas être ouvert (volume %d) : %s. Vérifiez qu’il existe et qu’il est lisible."),
    _error(2, "write_failed", "A file could not be written.", "Un fichier n’a pas pu être écrit.", _CHECK_DISK),
    (4, "full_view_size_changed",
     "The preview’s size has changed since you zoomed in. Go back to the full view, then zoom in again.",
     "La taille de l’aperçu a changé depuis le zoom. Revenez à la vue entière, puis zoomez de nouveau."),
    (5, "unexpected_end_of_file", "The file '%s' ends too early. It may have been cut short; use a complete copy.",
     "Le fichier '%s' se termine trop tôt. Il a peut-être été tronqué ; utilisez une copie complète."),
    (6, "catalogue_not_loaded",
     "The shader library cannot be loaded. Check that the shaders folder exists and holds -shaders.lst.",
     "La bibliothèque de shaders ne peut pas être chargée. Vérifiez que son dossier existe et contient -shaders.lst."),
    (7, "background_not_opened", "The background picture '%s' cannot be opened. Put it in the scene’s folder.",
     "L’image de fond '%s' ne peut pas être ouverte. Placez-la dans le dossier de la scène."),
    (9, "image_unreadable", "'%s' is damaged, or is not an image that Lumivex reads. Save it again as TGA or BMP.",
     "'%s' est endommagé ou n’est pas une image lisible par Lumivex. Enregistrez-la de nouveau en TGA ou BMP."),
    (10, "file_not_found", "The file '%s' cannot be found or opened. Check its name and its folder.",
     "Le fichier '%s' est introuvable ou ne peut pas être ouvert. Vérifiez son nom et son dossier."),
    (14, "image_not_found", "The image '%s' cannot be found. Put it in the scene’s folder or in the shader library.",
     "L’image '%s' est introuvable. Placez-la dans le dossier de la scène ou dans la bibliothèque de shaders."),
    (15, "scene_full",
     "The scene cannot hold any more (at most 254 materials, 19 files, and 10 million points or faces a file). "
     "Simplify the model, or start a new scene.",
     "La scène est pleine (au plus 254 matériaux, 19 fichiers et 10 millions de points ou de faces par fichier). "
     "Simplifiez le modèle ou commencez une nouvelle scène."),
    (16, "material_has_faces", "This material is still in use. Give its faces another material, then delete it.",
     "Ce matériau est encore utilisé. Attribuez un autre matériau à ses faces, puis supprimez-le."),
    (18, "material_of_other_database",
     "The current material and the selected faces come from different files. Choose a material from the faces’ own "
     "file, or create a new one.",
     "Le matériau courant et les faces sélectionnées viennent de fichiers différents. Choisissez un matériau du "
     "fichier de ces faces ou créez-en un."),
    _error(19, "database_not_saved", "The scene’s model (.db) could not be saved.",
           "Le modèle de la scène (.db) n’a pas pu être enregistré.", _CHECK_DISK),
    _error(20, "option_file_not_saved", "The scene’s settings (.opt) could not be saved.",
           "Les réglages de la scène (.opt) n’ont pas pu être enregistrés.", _CHECK_DISK),
    _error(21, "file_not_created", "The file '%s' cannot be created.", "Le fichier '%s' ne peut pas être créé.",
           _CHECK_DISK),
    _error(22, "polygons_without_materials", "The model has polygons but no materials.",
           "Le modèle contient des polygones mais aucun matériau.", _EXPORT_AGAIN),
    (23, "bad_material_index",
     "A polygon uses material %d, which does not exist, and was given another one. Check the model’s materials.",
     "Un polygone utilise le matériau %d, qui n’existe pas, et en a reçu un autre. Vérifiez les matériaux du modèle."),
    _error(25, "bad_point_index", "The polygon at line %d uses a point that does not exist.",
           "Le polygone de la ligne %d utilise un point qui n’existe pas.", _EXPORT_AGAIN),
    # Models, shaders and drawings alike.
    _error(26, "malformed_line", "'%s' is damaged at line %d.", "'%s' est endommagé à la ligne %d.",
           ("Use an earlier copy of the file, or make it again.",
            "Reprenez une copie antérieure du fichier ou refaites-le.")),
    (27, "number_out_of_range", "A number was out of range and has been limited to %g (line %d). Check that setting.",
     "Un nombre hors limites a été ramené à %g (ligne %d). Vérifiez ce réglage."),
    (28, "too_many_lights", "A scene holds at most 127 lights. Delete some that you do not need.",
     "Une scène contient au plus 127 lumières. Supprimez celles qui sont inutiles."),
    _error(30, "swap_write_failed", "Memory is full and the swap file cannot be written, so Lumivex must close.",
           "La mémoire est pleine et le fichier d’échange ne peut pas être écrit : Lumivex doit fermer.", _FREE_DISK),
    (31, "out_of_memory", "Memory is full, so Lumivex must close. Close other programs, or use a smaller model.",
     "La mémoire est pleine : Lumivex doit fermer. Fermez d’autres programmes ou utilisez un modèle plus petit."),
    _error(32, "swap_file_failed", "The swap file cannot be created or read, so Lumivex must close.",
           "Le fichier d’échange ne peut pas être créé ou lu : Lumivex doit fermer.", _FREE_DISK),
    (35, "shaders_folder_not_entered",
     "The shaders folder cannot be opened (volume %d): %s. Check that it exists and can be read.",
     "Le dossier des shaders ne peut pas être ouvert (volume %d) : %s. Vérifiez qu’il existe et qu’il est lisible."),
    (36, "last_light", "A scene needs at least one light. Switch this one off instead of deleting it.",
     "Une scène a besoin d’au moins une lumière. Éteignez celle-ci au lieu de la supprimer."),
    (37, "material_not_in_view",
     "The material does not show in the view, so the layer cannot be placed. Choose a view in which it shows.",
     "Le matériau n’apparaît pas dans la vue : le calque ne peut pas être placé. Choisissez une vue où il apparaît."),
    (38, "no_option_file_in_folder", "There is no scene (.opt) in this folder. Choose another folder.",
     "Ce dossier ne contient aucune scène (.opt). Choisissez un autre dossier."),
    (39, "too_many_viewpoints", "A scene holds at most 254 viewpoints. Delete some that you do not need.",
     "Une scène contient au plus 254 points de vue. Supprimez ceux qui sont inutiles."),
    (40, "last_viewpoint", "A scene needs at least one viewpoint. Add another before deleting this one.",
     "Une scène a besoin d’au moins un point de vue. Ajoutez-en un autre avant de supprimer celui-ci."),
    _error(42, "unknown_keyword", "The keyword '%s' is not expected at line %d.",
           "Le mot-clé '%s' est inattendu à la ligne %d.", _MEND_FILE),
    _error(43, "connection_list_missing", "The shader lacks a list of connections at line %d.",
           "Il manque au shader une liste de connexions à la ligne %d.", _MEND_SHADER),
    _error(44, "keyword_not_allowed", "The keyword '%s' is not allowed in the block at line %d.",
           "Le mot-clé '%s' n’est pas permis dans le bloc de la ligne %d.", _MEND_FILE),
    _error(45, "second_root_control", "The shader has more than one root control.",
           "Le shader a plusieurs contrôles racines.", _MEND_SHADER),
    _error(46, "node_id_too_large", "The shader has a node numbered %d; the highest number allowed is 999.",
           "Le shader a un nœud numéroté %d ; le plus grand numéro permis est 999.", _MEND_SHADER),
    _error(47, "no_root_control", "The shader has no root control.", "Le shader n’a pas de contrôle racine.",
           _MEND_SHADER),
    _error(50, "link_to_unknown_node", "The shader has a link to node %d, which does not exist.",
           "Le shader a un lien vers le nœud %d, qui n’existe pas.", _MEND_SHADER),
    _error(51, "root_has_several_outputs", "The shader’s root control has more than one output.",
           "Le contrôle racine du shader a plusieurs sorties.", _MEND_SHADER),
    _error(52, "primitive_missing", "The shader lacks one of its primitives.",
           "Il manque au shader une de ses primitives.", _MEND_SHADER),
    _error(53, "primitive_lacks_inputs", "A primitive of the shader has too few inputs.",
           "Une primitive du shader n’a pas assez d’entrées.", _MEND_SHADER),
    _error(54, "primitive_has_extra_links", "A primitive of the shader has too many inputs.",
           "Une primitive du shader a trop d’entrées.", _MEND_SHADER),
    _error(55, "primitive_parent_mismatch", "A primitive of the shader is not linked to its parent.",
           "Une primitive du shader n’est pas reliée à son parent.", _MEND_SHADER),
    _error(56, "undefined_colour_or_font", "The interface file uses the unknown colour or font '%s' at line %d.",
           "Le fichier d’interface utilise la couleur ou la police inconnue '%s' à la ligne %d.", _MEND_FILE),
    _error(57, "undefined_picture", "The interface file uses the unknown picture '%s' at line %d.",
           "Le fichier d’interface utilise l’image inconnue '%s' à la ligne %d.", _MEND_FILE),
    _error(58, "undefined_text_style", "The interface file uses the unknown text style '%s' at line %d.",
           "Le fichier d’interface utilise le style de texte inconnu '%s' à la ligne %d.", _MEND_FILE),
    _error(59, "undefined_widget_look", "The interface file uses the unknown widget look '%s' at line %d.",
           "Le fichier d’interface utilise l’aspect inconnu '%s' à la ligne %d.", _MEND_FILE),
    _error(60, "wrong_connection_count", "A node of the shader cannot have %d connections (line %d).",
           "Un nœud du shader ne peut pas avoir %d connexions (ligne %d).", _MEND_SHADER),
    _error(61, "node_cannot_propagate", "A node of the shader (kind %d, number %d) cannot pass a value on.",
           "Un nœud du shader (type %d, numéro %d) ne peut pas transmettre de valeur.", _MEND_SHADER),
    _error(62, "unknown_alignment", "The interface file uses the unknown alignment '%s' at line %d.",
           "Le fichier d’interface utilise l’alignement inconnu '%s' à la ligne %d.", _MEND_FILE),
    _error(63, "undefined_frame_style", "The interface file uses the unknown frame style '%s' at line %d.",
           "Le fichier d’interface utilise le style de cadre inconnu '%s' à la ligne %d.", _MEND_FILE),
    _error(64, "output_not_a_primitive", "A primitive of the shader leads to a node that is not a primitive.",
           "Une primitive du shader mène à un nœud qui n’est pas une primitive.", _MEND_SHADER),
    (65, "picture_defined_twice",
     "The interface file defines the picture '%s' a second time at line %d. Give it another name, or restore the file.",
     "Le fichier d’interface définit une seconde fois l’image '%s' à la ligne %d. Donnez-lui un autre nom ou restaurez "
     "le fichier."),
    _error(66, "menu_unknown_keyword", "The menu file '%s' has the unknown keyword '%s' at line %d.",
           "Le fichier de menus '%s' contient le mot-clé inconnu '%s' à la ligne %d.", _MEND_FILE),
    _error(67, "menu_wrong_quoting", "In the menu file '%s', the quotes of '%s' are wrong at line %d.",
           "Dans le fichier de menus '%s', les guillemets de '%s' sont incorrects à la ligne %d.", _MEND_FILE),
    _error(68, "menu_misplaced_keyword", "In the menu file '%s', '%s' is out of place at line %d.",
           "Dans le fichier de menus '%s', '%s' est mal placé à la ligne %d.", _MEND_FILE),
    _error(600, "menu_bad_short_cut_key",
           "In the menu file '%s', the short cut key '%s' at line %d names no key such as Ctrl+S, Ctrl+Shift+S or F5.",
           "Dans le fichier de menus '%s', le raccourci '%s' de la ligne %d ne désigne aucune touche comme Ctrl+S, "
           "Ctrl+Shift+S ou F5.", _MEND_FILE),
    (69, "resume_size_differs",
     "The render cannot be resumed because the existing picture has another size. Set that size, or render it anew.",
     "Le rendu ne peut pas reprendre car l’image existante a une autre taille. Rétablissez cette taille ou "
     "recommencez le rendu."),
    (70, "resume_already_complete", "The picture is already complete. Choose Render to File to make it again.",
     "L’image est déjà terminée. Choisissez Calculer l’image pour la refaire."),
    (75, "no_image_in_folder", "There is no image in this folder. Choose another folder.",
     "Ce dossier ne contient aucune image. Choisissez un autre dossier."),
    (77, "dxf_binary", "This DXF file is binary. Export it again as text (ASCII) DXF.",
     "Ce fichier DXF est binaire. Exportez-le de nouveau en DXF texte (ASCII)."),
    (78, "dxf_too_many_layers",
     "The DXF file has too many layers: each becomes a material, and a scene holds 254. Merge some, then export again.",
     "Le fichier DXF a trop de calques : chacun devient un matériau et une scène en contient 254. Fusionnez-en, puis "
     "exportez de nouveau."),
    (79, "dxf_undefined_block",
     "The DXF file inserts a block that it does not define, which was left out. Export again with all blocks included.",
     "Le fichier DXF insère un bloc qu’il ne définit pas, et qui a été ignoré. Exportez de nouveau avec tous les "
     "blocs."),
    (80, "dxf_unreadable", "This is not a DXF file that Lumivex can read. Export it again as text DXF, release 12.",
     "Lumivex ne peut pas lire ce fichier DXF. Exportez-le de nouveau en DXF texte, version 12."),
    (82, "dxf_newer_release",
     "This DXF file is newer than release 12, so parts of it are skipped. If anything is missing, export it again as "
     "release 12.",
     "Ce fichier DXF est postérieur à la version 12 : certaines parties sont ignorées. S’il manque quelque chose, "
     "exportez-le en version 12."),
    _error(83, "coordinate_out_of_range", "'%s' has a coordinate beyond ±%.0f at line %d, farther than any model "
           "reaches.", "'%s' contient une coordonnée au-delà de ±%.0f à la ligne %d, plus loin qu’aucun modèle.",
           _EXPORT_AGAIN),
    (84, "not_an_option_file",
     "'%s' is not a scene’s option file: it does not begin with a keyword such as -dbfile. Open the scene’s .opt file.",
     "'%s' n’est pas le fichier d’options d’une scène : il ne commence pas par un mot-clé comme -dbfile. Ouvrez le "
     "fichier .opt de la scène."),
    (85, "picture_size_out_of_range",
     "The picture’s width and height must be whole numbers from 1 to %d pixels. Type a size within these limits.",
     "La largeur et la hauteur de l’image doivent être des nombres entiers de 1 à %d pixels. Tapez une taille dans "
     "ces limites."),
    (86, "dxf_unit_invalid",
     "The unit '%s' is not a number above 0. Type the size of one drawing unit, such as 1 or 2.54.",
     "L’unité '%s' n’est pas un nombre supérieur à 0. Tapez la taille d’une unité du dessin, par exemple 1 ou 2.54."),
    (87, "conversion_target_taken",
     "'%s' is there already, so '%s' was not converted and is kept. Rename one of them, then convert again.",
     "'%s' existe déjà, donc '%s' n’a pas été converti et reste tel quel. Renommez l’un des deux, puis convertissez "
     "de nouveau."),
    _error(420, "shader_damaged",
           "The shader '%s' of the library is damaged at line %d, so its materials keep their look without its "
           "controls.",
           "Le shader '%s' de la bibliothèque est endommagé à la ligne %d : ses matériaux gardent leur aspect, sans ses "
           "contrôles.", _MEND_SHADER),
    (423, "render_cut_short",
     "The picture '%s' could not be written whole, perhaps because the disk is full. Free some space, then choose "
     "Render > Resume Stopped Render, which goes on from the rows already written.",
     "L’image '%s' n’a pas pu être écrite en entier, peut-être parce que le disque est plein. Libérez de l’espace, "
     "puis choisissez Rendu > Reprendre un rendu interrompu, qui repart des lignes déjà écrites."),
    _error(424, "render_not_written", "The picture '%s' could not be written, and what there was of it has been removed.",
           "L’image '%s' n’a pas pu être écrite, et ce qui en existait a été supprimé.", _CHECK_DISK),
    _error(425, "output_not_written", "The file '%s' could not be written.", "Le fichier '%s' n’a pas pu être écrit.",
           _CHECK_DISK),
    (426, "drawing_imported_unattended",
     "For the batch, the drawing '%s' was imported without its dialog, one unit taken as %g cm. If the model’s size "
     "is wrong, import the drawing with File > Import DXF.",
     "Pour le lot, le dessin '%s' a été importé sans sa boîte de dialogue, une unité valant %g cm. Si la taille du "
     "modèle est fausse, importez le dessin avec Fichier > Importer un DXF."),
    (427, "scene_left_out_replacing",
     "'%s' was left out of the batch: importing its drawing '%s' would replace the .db or .opt file of that name "
     "beside it. Render that scene instead, or rename its files.",
     "'%s' a été laissé hors du lot : importer son dessin '%s' remplacerait le fichier .db ou .opt de ce nom à côté "
     "de lui. Calculez plutôt cette scène, ou renommez ses fichiers."),
    (428, "scene_left_out_drawing", "'%s' was left out of the batch: its drawing '%s' could not be imported.",
     "'%s' a été laissé hors du lot : son dessin '%s' n’a pas pu être importé."),
    (400, "database_already_open",
     "'%s' is open in this scene already, so it has not been added a second time. To open it by itself, choose "
     "File > New first.",
     "'%s' est déjà ouvert dans cette scène : il n’a pas été ajouté une seconde fois. Pour l’ouvrir seul, choisissez "
     "d’abord Fichier > Nouveau."),
]

# The lists behind popup buttons: (English, French), in the order in which the code numbers them.

# The first two numbers of an entry are its width and height; the last entry stands for any other size.
SIZE_PRESETS = [
    ("640 × 480  (4:3)", "640 × 480  (4:3)"),
    ("1024 × 768  (4:3)", "1024 × 768  (4:3)"),
    ("1600 × 1200  (4:3)", "1600 × 1200  (4:3)"),
    ("1280 × 720  (HD)", "1280 × 720  (HD)"),
    ("1920 × 1080  (Full HD)", "1920 × 1080  (Full HD)"),
    ("3840 × 2160  (Ultra HD)", "3840 × 2160  (Ultra HD)"),
    ("3508 × 2480  (A4 print)", "3508 × 2480  (tirage A4)"),
    ("4961 × 3508  (A3 print)", "4961 × 3508  (tirage A3)"),
    ("Custom size", "Taille libre"),
]

# The second and the third entry both choose level 1.
ANTIALIASING_LEVELS = [
    ("Off", "Aucun"),
    ("On (same as Good)", "Activé (comme Bon)"),
    ("Good (2 × 2)", "Bon (2 × 2)"),
    ("Better (3 × 3)", "Meilleur (3 × 3)"),
    ("Best (4 × 4)", "Optimal (4 × 4)"),
]

OUTPUT_FORMATS = [
    ("Targa, name as typed", "Targa, nom tel quel"),
    ("Targa (.tga)", "Targa (.tga)"),
    ("Targa, unpacked (.tga)", "Targa brut (.tga)"),
    ("Bitmap (.bmp)", "Bitmap (.bmp)"),
]

PICKER_KINDS = [
    ("RGB sliders", "Curseurs RVB"),
    ("Colour wheel", "Roue des couleurs"),
    ("CMY sliders", "Curseurs CMJ"),
    ("Spectrum", "Spectre"),
    ("Swatches", "Nuancier"),
]

MAPPING_MODES = [
    ("Upright cylinder", "Cylindre debout"),
    ("Lying cylinder", "Cylindre couché"),
    ("Sphere", "Sphère"),
    ("Straight projection", "Projection droite"),
    ("Facing surfaces only", "Surfaces de face"),
    ("Wrap around edges", "Suivre les arêtes"),
]


def named(*names):
    """The (English, French) texts of these general messages."""
    return [row[2:] for row in GENERAL if row[1] in names]
