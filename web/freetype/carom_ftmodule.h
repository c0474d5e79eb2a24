/*
 * The FreeType modules the browser build keeps: the game draws its words from one TrueType font
 * (DejaVu Sans), so the drivers of other font formats and the renderers it never asks for stay out
 * of the download. The font is hinted by its own bytecode, or by the autofitter, and drawn
 * anti-aliased (smooth) or, for solid text, in one bit (raster1).
 */
FT_USE_MODULE(FT_Module_Class, autofit_module_class)
FT_USE_MODULE(FT_Driver_ClassRec, tt_driver_class)
FT_USE_MODULE(FT_Module_Class, psnames_module_class)
FT_USE_MODULE(FT_Module_Class, sfnt_module_class)
FT_USE_MODULE(FT_Renderer_Class, ft_smooth_renderer_class)
FT_USE_MODULE(FT_Renderer_Class, ft_raster1_renderer_class)
