<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>CoordinateReport</name>
    <message>
        <source>经度为空</source>
        <translation>经度为空</translation>
    </message>
    <message>
        <source>纬度为空</source>
        <translation>纬度为空</translation>
    </message>
    <message>
        <source>经度“%1”不是坐标</source>
        <translation>经度“%1”不是坐标</translation>
    </message>
    <message>
        <source>纬度“%1”不是坐标</source>
        <translation>纬度“%1”不是坐标</translation>
    </message>
    <message>
        <source>经度 %1 超出 -180～180</source>
        <translation>经度 %1 超出 -180～180</translation>
    </message>
    <message>
        <source>纬度 %1 超出 -90～90</source>
        <translation>纬度 %1 超出 -90～90</translation>
    </message>
    <message>
        <source>经纬度可能颠倒</source>
        <translation>经纬度可能颠倒</translation>
    </message>
    <message>
        <source>；</source>
        <translation>；</translation>
    </message>
    <message>
        <source>第 %1 行（%2）：%3</source>
        <translation>第 %1 行（%2）：%3</translation>
    </message>
    <message>
        <source>以下 %1 条记录的坐标有问题，已按原样写入：</source>
        <translation>以下 %1 条记录的坐标有问题，已按原样写入：</translation>
    </message>
    <message>
        <source>……另有 %1 条</source>
        <translation>……另有 %1 条</translation>
    </message>
    <message>
        <source>以下 %1 条记录的坐标有问题，没有写入：</source>
        <translation>以下 %1 条记录的坐标有问题，没有写入：</translation>
    </message>
</context>
<context>
    <name>Failures</name>
    <message>
        <source>Cannot open workbook &quot;%1&quot;: %2.</source>
        <translation>无法打开工作簿“%1”：%2。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is in an older Excel format (Excel 4.0 or earlier); save it as an Excel 97–2003 workbook first.</source>
        <translation>“%1”是旧版 Excel 格式（Excel 4.0 或更早），请先另存为 Excel 97–2003 工作簿。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is protected by a password.</source>
        <translation>“%1”设有密码保护，无法读取。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: %2 at offset %3.</source>
        <translation>“%1”已损坏：在位置 %3 处 %2。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is damaged: its workbook stream cannot be read.</source>
        <translation>“%1”已损坏：其中的工作簿数据无法读取。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no worksheet named sheet1 (it has no worksheets).</source>
        <translation>“%1”中没有名为 sheet1 的工作表（它没有任何工作表）。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; has no worksheet named sheet1 (its worksheets: %2).</source>
        <translation>“%1”中没有名为 sheet1 的工作表（它的工作表有：%2）。</translation>
    </message>
    <message>
        <source>, </source>
        <translation>、</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a spreadsheet that Merrowin reads (.xls, .xlsx, .xlsm, .ods).</source>
        <translation>“%1”不是 Merrowin 能读取的电子表格（.xls、.xlsx、.xlsm、.ods）。</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value.</source>
        <translation>“%1”不是有效的整数。</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. It is the workbook being converted.</source>
        <translation>不能写入“%1”：它就是正在转换的工作簿。</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2.</source>
        <translation>无法创建文件“%1”：%2。</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2.</source>
        <translation>无法打开文件“%1”：%2。</translation>
    </message>
    <message>
        <source>Cannot find icon file &quot;%1&quot;.</source>
        <translation>找不到图标文件“%1”。</translation>
    </message>
    <message>
        <source>Not enough memory to convert &quot;%1&quot;.</source>
        <translation>内存不足，无法转换“%1”。</translation>
    </message>
    <message>
        <source>Unknown picture file extension (.%1).</source>
        <translation>不认识的图片文件扩展名（.%1）。</translation>
    </message>
    <message>
        <source>List index out of bounds (%1).</source>
        <translation>字段数超过了工作表的列数 %1。</translation>
    </message>
    <message>
        <source>The file could not be written to the end.</source>
        <translation>文件没能完整写入。</translation>
    </message>
    <message>
        <source>No workbook is open.</source>
        <translation>还没有打开工作簿。</translation>
    </message>
    <message>
        <source>Bitmap image is not valid.</source>
        <translation>位图图片无效。</translation>
    </message>
    <message>
        <source>Icon image is not valid.</source>
        <translation>图标图片无效。</translation>
    </message>
    <message>
        <source>Metafile is not valid.</source>
        <translation>图元文件无效。</translation>
    </message>
    <message>
        <source>Too many records in one worksheet.</source>
        <translation>工作表中的记录太多。</translation>
    </message>
    <message>
        <source>Too many texts in one worksheet.</source>
        <translation>工作表中的文字太多。</translation>
    </message>
    <message>
        <source>A worksheet column lies beyond the last one.</source>
        <translation>工作表中有一列超出了最后一列。</translation>
    </message>
    <message>
        <source>The field count %1 is more than the sheet&apos;s %2 columns.</source>
        <translation>字段数 %1 超过了工作表的列数 %2。</translation>
    </message>
</context>
<context>
    <name>FileDialogs</name>
    <message>
        <source>KML 文件(*.kml)</source>
        <translation>KML 文件(*.kml)</translation>
    </message>
    <message>
        <source>KML 文件，UTF-8 标准格式(*.kml)</source>
        <translation>KML 文件，UTF-8 标准格式(*.kml)</translation>
    </message>
    <message>
        <source>KMZ 文件(*.kmz)</source>
        <translation>KMZ 文件(*.kmz)</translation>
    </message>
    <message>
        <source>电子表格(*.xls *.xlsx *.xlsm *.ods)</source>
        <translation>电子表格(*.xls *.xlsx *.xlsm *.ods)</translation>
    </message>
    <message>
        <source>Excel 97-2003 文件(*.xls)</source>
        <translation>Excel 97-2003 文件(*.xls)</translation>
    </message>
    <message>
        <source>Excel 文件(*.xlsx *.xlsm)</source>
        <translation>Excel 文件(*.xlsx *.xlsm)</translation>
    </message>
    <message>
        <source>OpenDocument 电子表格(*.ods)</source>
        <translation>OpenDocument 电子表格(*.ods)</translation>
    </message>
</context>
<context>
    <name>Messages</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>Delete record?</source>
        <translation>删除这条记录吗？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>OutputFormat</name>
    <message>
        <source>经典 KML</source>
        <translation>经典 KML</translation>
    </message>
    <message>
        <source>KML 2.0，UTF-16 编码，与早先的版本写的一样</source>
        <translation>KML 2.0，UTF-16 编码，与早先的版本写的一样</translation>
    </message>
    <message>
        <source>标准 KML</source>
        <translation>标准 KML</translation>
    </message>
    <message>
        <source>KML 2.2，UTF-8 编码，地图软件普遍能读</source>
        <translation>KML 2.2，UTF-8 编码，地图软件普遍能读</translation>
    </message>
    <message>
        <source>KMZ 压缩包</source>
        <translation>KMZ 压缩包</translation>
    </message>
    <message>
        <source>压缩的 KML，本地的自定义图标也装在里面</source>
        <translation>压缩的 KML，本地的自定义图标也装在里面</translation>
    </message>
</context>
<context>
    <name>PictureLoader</name>
    <message>
        <source>Metafiles</source>
        <translation>图元文件</translation>
    </message>
    <message>
        <source>Enhanced Metafiles</source>
        <translation>增强型图元文件</translation>
    </message>
    <message>
        <source>Icons</source>
        <translation>图标</translation>
    </message>
    <message>
        <source>Bitmaps</source>
        <translation>位图</translation>
    </message>
    <message>
        <source>Portable Network Graphics</source>
        <translation>PNG 图片</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部图片</translation>
    </message>
</context>
<context>
    <name>ProgressDialog</name>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>Questions</name>
    <message>
        <source>“%1”是一个电子表格。替换它，表格里的数据就没有了。仍要替换吗？</source>
        <translation>“%1”是一个电子表格。替换它，表格里的数据就没有了。仍要替换吗？</translation>
    </message>
    <message>
        <source>“%1”已经存在。要替换它吗？</source>
        <translation>“%1”已经存在。要替换它吗？</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>替换</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>表格里的修改只用于转换，不会写回电子表格。放弃这些修改吗？</source>
        <translation>表格里的修改只用于转换，不会写回电子表格。放弃这些修改吗？</translation>
    </message>
    <message>
        <source>放弃修改</source>
        <translation>放弃修改</translation>
    </message>
    <message>
        <source>图标“%1”不在 KML 文件所在的文件夹“%2”里，KML 会找不到它。要把它复制过去吗？</source>
        <translation>图标“%1”不在 KML 文件所在的文件夹“%2”里，KML 会找不到它。要把它复制过去吗？</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>不复制</source>
        <translation>不复制</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>正在读取工作簿…</source>
        <translation>正在读取工作簿…</translation>
    </message>
    <message>
        <source>正在转换…</source>
        <translation>正在转换…</translation>
    </message>
    <message>
        <source>目标文件和源文件不能为空，请重试</source>
        <translation>目标文件和源文件不能为空，请重试</translation>
    </message>
    <message>
        <source>转换完毕，欢迎使用</source>
        <translation>转换完毕，欢迎使用</translation>
    </message>
    <message>
        <source>格式</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>写出的文件格式</source>
        <translation>写出的文件格式</translation>
    </message>
    <message>
        <source>跳过坐标有误的记录</source>
        <translation>跳过坐标有误的记录</translation>
    </message>
    <message>
        <source>坐标为空、不是坐标、超出范围或经纬度可能颠倒的记录不写入文件</source>
        <translation>坐标为空、不是坐标、超出范围或经纬度可能颠倒的记录不写入文件</translation>
    </message>
    <message>
        <source>这些记录的坐标在表格中以浅红色标出</source>
        <translation>这些记录的坐标在表格中以浅红色标出</translation>
    </message>
    <message>
        <source>EXCEL文件</source>
        <translation>EXCEL文件</translation>
    </message>
    <message>
        <source>选择 EXCEL 文件 (Ctrl+O)</source>
        <translation>选择 EXCEL 文件 (Ctrl+O)</translation>
    </message>
    <message>
        <source>KML 文件</source>
        <translation>KML 文件</translation>
    </message>
    <message>
        <source>选择 KML 文件 (Ctrl+S)</source>
        <translation>选择 KML 文件 (Ctrl+S)</translation>
    </message>
    <message>
        <source>字段数</source>
        <translation>字段数</translation>
    </message>
    <message>
        <source>自定义图标</source>
        <translation>自定义图标</translation>
    </message>
    <message>
        <source>图标文件或网址</source>
        <translation>图标文件或网址</translation>
    </message>
    <message>
        <source>选择图标文件</source>
        <translation>选择图标文件</translation>
    </message>
    <message>
        <source>图标预览</source>
        <translation>图标预览</translation>
    </message>
    <message>
        <source>转换 (Ctrl+Enter)</source>
        <translation>转换 (Ctrl+Enter)</translation>
    </message>
    <message>
        <source>表格设置</source>
        <translation>表格设置</translation>
    </message>
    <message>
        <source>字段宽度</source>
        <translation>字段宽度</translation>
    </message>
    <message>
        <source>内容宽度</source>
        <translation>内容宽度</translation>
    </message>
    <message>
        <source>表格预览</source>
        <translation>表格预览</translation>
    </message>
    <message>
        <source>坐标有误的记录数</source>
        <translation>坐标有误的记录数</translation>
    </message>
    <message>
        <source>访问主页</source>
        <translation>访问主页</translation>
    </message>
    <message>
        <source>坐标有误的记录：%1 条</source>
        <translation>坐标有误的记录：%1 条</translation>
    </message>
    <message>
        <source>KML 生成工具---</source>
        <translation>KML 生成工具---</translation>
    </message>
    <message>
        <source>需要转换的EXCEL文件</source>
        <translation>需要转换的EXCEL文件</translation>
    </message>
    <message>
        <source>要保存的KML文件</source>
        <translation>要保存的KML文件</translation>
    </message>
    <message>
        <source>转换</source>
        <translation>转换</translation>
    </message>
    <message>
        <source>欢迎访问</source>
        <translation>欢迎访问</translation>
    </message>
    <message>
        <source>, Email:</source>
        <translation>, Email:</translation>
    </message>
    <message>
        <source>在文本框中直接输入宽度即可</source>
        <translation>在文本框中直接输入宽度即可</translation>
    </message>
    <message>
        <source>如果是网络图片，则直接复制网址；本地文件则需要拷贝到KML的同一目录，并一起打包发布</source>
        <translation>如果是网络图片，则直接复制网址；本地文件则需要拷贝到KML的同一目录，并一起打包发布</translation>
    </message>
    <message>
        <source>无法把图标复制到“%1”</source>
        <translation>无法把图标复制到“%1”</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::MapPanel</name>
    <message>
        <source>%1 条记录坐标有误，未显示</source>
        <translation>%1 条记录坐标有误，未显示</translation>
    </message>
</context>
<context>
    <name>merrowin::ui::MapView</name>
    <message>
        <source>底图不可用：%1</source>
        <translation>底图不可用：%1</translation>
    </message>
    <message>
        <source>%1
经度 %2，纬度 %3</source>
        <translation>%1
经度 %2，纬度 %3</translation>
    </message>
    <message>
        <source>%1 个地点：%2</source>
        <translation>%1 个地点：%2</translation>
    </message>
</context>
</TS>
